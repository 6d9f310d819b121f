/*
 * Checks how a level resumed part way catches up on the audio events of the scenes it skips. The
 * recorded progress gives the scene index, the level's link map gives the links before that scene,
 * and a static request flag tells the next scene start to post them ahead of its own start event.
 * That start also clears the flag, whether or not it posted anything. Because the flag and the
 * engine's call log outlive a scene, the tests that loop over cases reset the run state before
 * each one.
 */
#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "presentation/audio/AudioEventLinkFastForwarder.h"
#include "presentation/audio/AudioEventLinkMap.h"
#include "presentation/audio/SoundTestSupport.h"

namespace sound_test {
namespace {

class AudioEventLinksTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sound.Build();
  }
  static SceneList* Tower() { return Assets::Load<SceneList>("Levels/Tower"); }
  // The events posted since the active scene loaded, on its sound object.
  static std::vector<std::string> PostedInThisScene() {
    std::vector<std::string> events;
    // Without a live scene sound component the list stays empty. Posts of earlier scenes drop out
    // because they carry another scene's emitter.
    const SceneAudio* audio = SceneAudio::IsValid() ? SceneAudio::Instance() : nullptr;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent))
      if (audio != nullptr && call.emitter.get() == audio->gameObject()) events.push_back(call.name);
    return events;
  }
  // Gives an empty string when nothing was posted, so a caller's comparison fails instead of
  // reading from an empty list.
  static std::string FirstPostedInThisScene() {
    const auto events = PostedInThisScene();
    return events.empty() ? "" : events.front();
  }
  // Leaves no record behind: the service writes its progress when it is destroyed.
  void RemoveProgress() {
    // The list has to be emptied before the destroy, because the write happens during it.
    progress->levelsInProgress.clear();
    DestroyImmediate(progress->gameObject());
  }
  // Scene indexes count from zero: 2 records Scenes/Tower_3, the third scene.
  void RecordTowerProgress(int sceneIndex) {
    progress->levelsInProgress.push_back({"Tower", sceneIndex, sceneIndex + 1});
  }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return sound.RunUntilScene(path, maxFrames); }
  void Enter(const std::string& path) { sound.Enter(path); }

  SoundRun sound{world};
  PlayerProgressService* progress = nullptr;
};

TEST_F(AudioEventLinksTest, TheLinksUpToASceneAreThoseBeforeItsFirstLinkInMapOrder) {
  const AudioEventLinkMap* map = Tower()->eventLinkMap.get();
  ASSERT_NE(map, nullptr);
  auto events = [&](const std::string& path) {
    std::vector<std::string> names;
    for (const AudioEventLink* link : map->GetEventLinksUpToScene(path)) names.push_back(link->eventName);
    return names;
  };
  EXPECT_TRUE(events("Scenes/Tower_1").empty());
  EXPECT_EQ(events("Scenes/Tower_3"), (std::vector<std::string>{"wind_rises", "bells_ring"}));
  // No link names this scene, so there is no first link to stop at and the whole map comes back.
  EXPECT_EQ(events("Scenes/Nowhere"), (std::vector<std::string>{"wind_rises", "bells_ring", "rain_starts", "dusk_falls"}));
}

TEST_F(AudioEventLinksTest, ResumingAtTheThirdSceneRepostsTheLinksOfTheFirstTwoBeforeTheStartEvent) {
  progress = AddProgress();
  // Entering the front end first uses up the run's single game_startup post, which would otherwise
  // appear in the list expected from Tower_3.
  Enter("Scenes/FrontEnd");
  RecordTowerProgress(2);
  GameFlowService::Instance()->ResumeSceneList(*Tower());
  EXPECT_TRUE(AudioEventLinkFastForwarder::shouldFastForward);
  ASSERT_TRUE(RunUntilScene("Scenes/Tower_3"));
  Frame();
  // The plain events, in map order, then the scene's own start sound and mute state.
  EXPECT_EQ(PostedInThisScene(), (std::vector<std::string>{"wind_rises", "bells_ring", "tower_start",
                                                           "game_pause_state_initialise", "game_all_unmute"}));
  EXPECT_FALSE(AudioEventLinkFastForwarder::shouldFastForward);

  // The request serves one scene start: the next scene of the level posts no links.
  GameFlowService::Instance()->EndCurrentScene();
  ASSERT_TRUE(RunUntilScene("Scenes/Tower_4"));
  Frame();
  // The progress record is still there, so the missing links are due to the cleared flag alone.
  EXPECT_EQ(PostedInThisScene(), (std::vector<std::string>{"tower_start", "game_pause_state_initialise",
                                                           "game_all_unmute"}));
}

TEST_F(AudioEventLinksTest, ASceneStartPostsNoLinksWithoutAResumeOrWhereThereIsNothingToCatchUp) {
  struct Case {
    const char* name;
    bool requested;
    int recordedScene;  // -1: no progress for the level
    const char* scene;
  };
  // Each case takes away one thing the catch-up needs: the request, the progress record, a level
  // that holds the scene, or links in that level.
  for (const Case c : {Case{"no resume requested", false, 2, "Scenes/Tower_3"},
                       Case{"no progress in the level", true, -1, "Scenes/Tower_3"},
                       Case{"a scene in no level", true, 2, "Scenes/FrontEnd"},
                       Case{"a level without links", true, 2, "Scenes/Garden_1"}}) {
    ResetRunState();
    progress = AddProgress();
    if (c.recordedScene >= 0) RecordTowerProgress(c.recordedScene);
    AudioEventLinkFastForwarder::shouldFastForward = c.requested;
    Enter(c.scene);
    // The reset makes game_startup due again, and it is posted just ahead of the scene's start
    // event. Finding it first shows that no link came before it.
    EXPECT_EQ(FirstPostedInThisScene(), "game_startup") << c.name;
    EXPECT_FALSE(AudioEventLinkFastForwarder::shouldFastForward) << c.name;
    RemoveProgress();
  }
}

TEST_F(AudioEventLinksTest, ARecordedSceneOutsideTheLevelPostsNothingAndIsReported) {
  // The level has four scenes with indexes 0 to 3, so -1 and 4 are the nearest values outside on
  // either side.
  for (const int index : {-1, 4, 99}) {
    ResetRunState();
    progress = AddProgress();
    RecordTowerProgress(index);
    AudioEventLinkFastForwarder::shouldFastForward = true;
    // Made afresh for each index and before the scene is entered, so the count of 1 covers this
    // case's scene start alone.
    LogCapture capture;
    Enter("Scenes/Tower_2");
    EXPECT_EQ(capture.Count(LogLevel::Error, "names scene " + std::to_string(index) + " of 4"), 1u) << index;
    EXPECT_EQ(FirstPostedInThisScene(), "game_startup") << index;
    RemoveProgress();
  }
}

}  // namespace
}  // namespace sound_test
