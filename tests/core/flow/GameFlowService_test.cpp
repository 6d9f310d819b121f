/*
 * Drives the game flow service through scene ends, level ends and resumes, and checks which scene
 * it asks for next and what it records. A test usually enters a fixture scene, calls the service,
 * then reads the kept progress service and the static LoadingScene fields. Those fields are set as
 * soon as the request is made, so many checks need no further frame. The level map is a shared
 * asset: a test edits it through Map() and the service sees the change.
 */
#include <filesystem>

#include "core/flow/FlowTestSupport.h"
#include "frontend/ui/UIService.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/SequencerService.h"
#include "support/ScopedFastForward.h"

namespace flow_test {
namespace {

class GameFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    progress = AddGlobalServices();
  }
  // Looked up on every call because a scene load can replace the service. The result is
  // dereferenced unchecked, so a scene with a service must be active.
  GameFlowService& Flow() { return *GameFlowService::Instance(); }

  // Stays valid across scene loads, since its object is marked to survive them.
  PlayerProgressService* progress = nullptr;
};

TEST_F(GameFlowTest, EndingAMiddleSceneCountsACheckpointAndLoadsTheNextBehindTheFadeColour) {
  auto* flow = Make("Flow")->AddComponent<GameFlowService>();
  flow->levelMap = Map();
  flow->enableStartSequence = false;
  Flow().StartSceneList(*List("Level1"));
  ASSERT_TRUE(RunUntilScene("Scenes/Level1_1"));
  Frame();
  const std::string resume = SaveService::GetSaveLocationForScene("Scenes/Level1_2");
  // Plants a save for the scene about to be entered; ending the current scene has to delete it,
  // whatever it contains.
  WriteFile(resume, "{}");
  Flow().EndCurrentScene();
  EXPECT_FALSE(std::filesystem::exists(resume));
  EXPECT_EQ(progress->currentCheckpoint(), 2);
  EXPECT_EQ(progress->GetLevelProgress("Level1").currentSceneIndex, 1);
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_2");
  EXPECT_EQ(LoadingScene::cameraColor, Color(0.2f, 0.4f, 0.6f, 1.0f));  // the fixture's fade image
  EXPECT_FALSE(LoadingScene::textEnabled);
}

TEST_F(GameFlowTest, TheLastMainLevelGoesToTheEndingSceneWhenThereIsOneAndRecordsNothing) {
  Map()->endingScene = "Scenes/Level1_1";
  Enter("Scenes/Level2_1");
  Flow().EndCurrentScene();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1");
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_TRUE(g_events.empty());
  EXPECT_FALSE(PersistentFileExists("PLAYER_PROGRESS.json"));

  // No frame has run since the first call, so Level2_1 is still active and can be ended again,
  // this time without an ending scene.
  Map()->endingScene.clear();
  Flow().EndCurrentScene();
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level2"});
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/FrontEnd");
}

TEST_F(GameFlowTest, TheEndingSceneHandsOverToTheSplashDirectlyOrDoesNothing) {
  // One scene serves as both last level and ending scene, and the ending role must win: with no
  // splash set, nothing is requested.
  Map()->endingScene = "Scenes/Level2_1";
  Enter("Scenes/Level2_1");
  Flow().EndCurrentScene();
  EXPECT_FALSE(runtime().IsSceneSwitchPending());

  Map()->splashScreen = "Scenes/Level1_2";
  Flow().EndCurrentScene();
  Frame();
  EXPECT_EQ(ActiveScene(), "Scenes/Level1_2");  // no loading scene in between
}

TEST_F(GameFlowTest, TheSplashSceneUnlocksAndStartsTheFirstLevel) {
  Map()->splashScreen = "Scenes/FrontEnd";
  Enter("Scenes/FrontEnd");
  Flow().EndCurrentScene();
  EXPECT_EQ(progress->unlockedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->currentLevel, "Level1");
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1");
  EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
}

TEST_F(GameFlowTest, ASceneOutsideEveryListCountsAsFirstAndLastAndEndsWithNoEffect) {
  Enter("Scenes/FrontEnd");
  EXPECT_TRUE(Flow().IsFirstSceneInList());
  EXPECT_TRUE(Flow().IsLastSceneInList());
  // With no list to name the level, the last part of the scene path is used.
  EXPECT_EQ(Flow().GetCurrentLevelName(), "FrontEnd");
  Flow().EndLevel();
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
}

TEST_F(GameFlowTest, FastForwardSkipsTheEndSequence) {
  Enter("Scenes/Level2_1");
  Flow().enableEndSequence = true;
  {
    ScopedFastForward fastForward;
    Flow().EndLevel();
    EXPECT_EQ(Flow().endSequence.currentState(), EndSequence::SequenceState::Stopped);
    EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level2"});
  }

  // The scene is entered afresh because the first half already completed the level. Without fast
  // forward the same call only starts the end sequence.
  Enter("Scenes/Level2_1");
  Flow().enableEndSequence = true;
  Flow().EndLevel();
  EXPECT_EQ(Flow().endSequence.currentState(), EndSequence::SequenceState::MenuFadeOut);
}

TEST_F(GameFlowTest, ResumingLoadsTheRecordedSceneAtItsCheckpoint) {
  // Builds a record by hand: completing scene 0 moves the index to 1, which is Level1_2, with
  // checkpoint 3. The current checkpoint is then reset, so the 3 seen after resuming can only come
  // from the record.
  progress->StartLevel(*List("Level1"));
  progress->SetCurrentCheckpoint(3);
  progress->CompleteScene(*List("Level1"), 0);
  progress->ResetCurrentCheckpoint();
  Enter("Scenes/FrontEnd");
  Flow().ResumeSceneList(*List("Level1"));
  EXPECT_EQ(progress->currentCheckpoint(), 3);
  EXPECT_EQ(progress->currentLevel, "Level1");
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_2");
  EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
}

// Level1 has two scenes, so only indices 0 and 1 can be resumed; 2 is the first one past the end.
// The negative case uses -3 because -1 stands for no record here. Each bad record carries
// checkpoint 4, which must give way to 1 when the level starts over.
TEST_F(GameFlowTest, ResumingWithoutASoundRecordStartsTheLevelOver) {
  Enter("Scenes/FrontEnd");
  struct Case {
    const char* what;
    int sceneIndex;  // -1: no record
  };
  for (const Case c : {Case{"no record", -1}, Case{"index past the list", 2}, Case{"negative index", -3}}) {
    progress->levelsInProgress.clear();
    if (c.sceneIndex != -1) progress->levelsInProgress.push_back(LevelProgress{"Level1", c.sceneIndex, 4});
    // Cleared so that the scene requested in the previous round cannot satisfy this round's check.
    LoadingScene::nextSceneToLoad.clear();
    LogCapture log;
    Flow().ResumeSceneList(*List("Level1"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot resume Level1"), 1u) << c.what;
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1") << c.what;
    ASSERT_EQ(progress->levelsInProgress.size(), 1u) << c.what;
    EXPECT_EQ(progress->levelsInProgress[0].currentSceneIndex, 0) << c.what;
    EXPECT_EQ(progress->currentCheckpoint(), 1) << c.what;
  }
}

TEST_F(GameFlowTest, AnOfflineRequestShowsItsNoticeOnce) {
  Enter("Scenes/FrontEnd");
  auto* sequencer = Make("Sequencer")->AddComponent<GameLogic::SequencerService>();
  (void)sequencer;
  auto* notice = Make("Offline")->AddComponent<GameLogic::Bookmark>();
  UIService::Instance()->showOffline = notice;
  Flow().forceOffline = true;
  Frame();
  EXPECT_EQ(notice->status, GameLogic::Node::Status::Finish);
  // Put back by hand so that a second showing would be visible as another change of status.
  notice->status = GameLogic::Node::Status::Idle;
  Frames(3);
  EXPECT_EQ(notice->status, GameLogic::Node::Status::Idle);
  EXPECT_FALSE(Flow().forceOffline);
}

TEST_F(GameFlowTest, ASceneThatIsNotFirstPlaysItsPostTitleFastForwardNodeOnItsFirstFrame) {
  GameFlowService::ResetRunState();
  progress->StartLevel(*List("Level1"));
  ASSERT_TRUE(SceneManager::LoadScene("Scenes/Level1_2"));
  Frame();
  // The frame above only switches scenes. The nodes have to exist before the next one, which is
  // the service's first frame, so Enter, which runs both, cannot be used.
  GameObject* holder = GameObject::Create("Nodes");
  holder->AddComponent<GameLogic::SequencerService>();
  auto* marker = holder->AddComponent<GameLogic::PostTitleInFastForwardNode>();
  Flow().enableStartSequence = false;
  Frame();
  EXPECT_EQ(marker->status, GameLogic::Node::Status::Finish);
  EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());  // the request waits for a scene that plays it
}

}  // namespace
}  // namespace flow_test
