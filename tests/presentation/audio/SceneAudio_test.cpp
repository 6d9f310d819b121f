/*
 * Checks the sound component each scene has: which banks it loads and unloads, the bus it chooses,
 * and its start and stop events. The list of loaded level banks, the global bank attempt and the
 * start-up event belong to the whole run, not to one component, so they carry over when one scene
 * replaces another. Banks for the next scene are loaded on the old component before it goes, and
 * the new one later unloads what it does not need. Tests that build the component in code call
 * these steps by hand.
 */
#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "movers/mover/Mover.h"
#include "characters/presentation/CharacterLocomotionAudio.h"
#include "presentation/audio/SoundTestSupport.h"

namespace sound_test {
namespace {

using Kind = AudioCall::Kind;

class SceneAudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sound.Build();
  }
  static SceneList* List(const std::string& name) { return Assets::Load<SceneList>("Levels/" + name); }
  static SoundbankMap* FixtureMap() { return Assets::Load<SoundbankMap>("Audio/SoundbankMap"); }
  // A sound component made in code: it has woken, with no map, by the time its fields are set.
  SceneAudio* MakeSceneAudio(SoundbankMap* map = FixtureMap()) {
    // Having no map at wake, the component loads no level banks by itself, so the tests decide
    // what is loaded and when.
    auto* audio = Make("SceneAudio")->AddComponent<SceneAudio>();
    audio->soundBankMap = map;
    return audio;
  }
  // Later calls overwrite earlier matches, so the result is the newest send, or null when there is
  // none. It points into the engine's log, so use it before more calls are recorded.
  static const AudioCall* LastSendsOn(const GameObject* object) {
    const AudioCall* last = nullptr;
    for (const AudioCall& call : AudioEngine::calls())
      if (call.kind == Kind::SetAuxSends && call.emitter.get() == object) last = &call;
    return last;
  }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return sound.RunUntilScene(path, maxFrames); }
  void Enter(const std::string& path) { sound.Enter(path); }

  SoundRun sound{world};
};

TEST_F(SceneAudioTest, ATwoSceneRunLoadsTheGlobalBankOnceAndUnloadsWhatTheNewSceneNeedsNotAfterItsDelay) {
  AddProgress();
  Enter("Scenes/Tower_1");
  // The first scene of the run loads the global bank and its own when its sound component wakes.
  EXPECT_EQ(Names(Kind::LoadBank), (std::vector<std::string>{"Brisel_Global.bnk", "Stone.bnk", "Tower.bnk"}));
  const SceneAudio* tower = SceneAudio::Instance();
  ASSERT_NE(tower, nullptr);
  ASSERT_NE(LastSendsOn(tower->gameObject()), nullptr);
  EXPECT_EQ(LastSendsOn(tower->gameObject())->sends.front().busId, AudioEngine::IdOf("reverb_tower"));

  // The game flow loads the next scene's banks on the old scene's component before it leaves.
  GameFlowService::Instance()->StartSceneList(*List("Garden"));
  // These checks come before any frame has passed: the bank load, the stop event and the emptied
  // registration list all happen inside StartSceneList.
  EXPECT_EQ(Names(Kind::LoadBank).back(), "Garden.bnk");
  EXPECT_EQ(Posted().back(), "tower_stop");
  EXPECT_TRUE(AudioEventManager::registeredObjects().empty());
  ASSERT_TRUE(RunUntilScene("Scenes/Garden_1"));
  // Taken once the garden is running and compared after the unload, to show that nothing was
  // loaded again in between.
  const std::size_t loadsBefore = Names(Kind::LoadBank).size();

  // The new component chooses its bus and registers at wake, loading nothing.
  const SceneAudio* garden = SceneAudio::Instance();
  ASSERT_NE(garden, nullptr);
  ASSERT_NE(LastSendsOn(garden->gameObject()), nullptr);
  const AudioCall& sends = *LastSendsOn(garden->gameObject());
  ASSERT_EQ(sends.sends.size(), 1u);
  EXPECT_EQ(sends.sends[0].busId, AudioEngine::IdOf("reverb_garden"));
  EXPECT_FLOAT_EQ(sends.sends[0].level, 1.0f);
  // The list was emptied when the tower stopped, so the first entry shows that the new component
  // registered before other objects did.
  EXPECT_EQ(AudioEventManager::registeredObjects().front(), garden->gameObject());

  // Banks the garden does not need go UnloadDelay seconds after its component woke; Stone stays, not reloaded.
  Frames(230);
  EXPECT_TRUE(Names(Kind::UnloadBank).empty());
  Frames(20);
  EXPECT_EQ(Names(Kind::UnloadBank), std::vector<std::string>{"Tower.bnk"});
  // Both levels use Stone, so it keeps its place ahead of Garden, and only Tower goes.
  EXPECT_EQ(SceneAudio::loadedLevelBanks(), (std::vector<std::string>{"Stone.bnk", "Garden.bnk"}));
  EXPECT_EQ(AudioEngine::loadedBanks(), (std::vector<std::string>{"Brisel_Global.bnk", "Stone.bnk", "Garden.bnk"}));
  EXPECT_EQ(Names(Kind::LoadBank).size(), loadsBefore);
  const auto loads = Names(Kind::LoadBank);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "Brisel_Global.bnk"), 1);
  Frames(300);
  EXPECT_EQ(Names(Kind::UnloadBank).size(), 1u);  // the check runs once per scene
}

TEST_F(SceneAudioTest, TheUnloadCheckExaminesEveryLoadedBank) {
  struct Case {
    const char* path;
    std::vector<std::string> unloaded;
    std::vector<std::string> kept;
  };
  // The cases remove the middle entry, the last entry and then the whole list. Removing neighbours
  // matters because a loop that erases while it walks forward can skip the entry that moves into
  // the gap.
  for (const Case& c : {Case{"Scenes/Garden_1", {"Tower.bnk"}, {"Stone.bnk", "Garden.bnk"}},
                        Case{"Scenes/Tower_2", {"Garden.bnk"}, {"Stone.bnk", "Tower.bnk"}},  // the last entry
                        Case{"Scenes/FrontEnd", {"Stone.bnk", "Tower.bnk", "Garden.bnk"}, {}}}) {
    ResetRunState();
    SceneAudio* audio = MakeSceneAudio();
    audio->LoadAudioForScene("Scenes/Tower_1");
    audio->LoadAudioForScene("Scenes/Garden_1");
    // Both scenes need Stone, but it appears once, because the second load leaves out banks that
    // are already in.
    ASSERT_EQ(SceneAudio::loadedLevelBanks(), (std::vector<std::string>{"Stone.bnk", "Tower.bnk", "Garden.bnk"}));
    audio->UnloadExpiredSoundbanks(c.path);
    EXPECT_EQ(Names(Kind::UnloadBank), c.unloaded) << c.path;
    EXPECT_EQ(SceneAudio::loadedLevelBanks(), c.kept) << c.path;
    // Removed before the next case makes its own, so that two scene sound components never exist
    // side by side.
    DestroyImmediate(audio->gameObject());
  }
}

TEST_F(SceneAudioTest, ABankIsNamedOnceForEachOfItsListsThatHoldsTheSceneAndLoadedOnce) {
  auto map = std::make_unique<SoundbankMap>();
  // Stone lists the same level twice on purpose. The lookup reports it for each matching list, and
  // the loading step is what drops the repeat.
  map->soundbankToScenes = {{"Stone.bnk", {List("Tower"), List("Tower")}}, {"Tower.bnk", {List("Garden")}}};
  // The asset store takes ownership of the map, so the pointer it returns is the one to use
  // afterwards.
  SceneAudio* audio = MakeSceneAudio(static_cast<SoundbankMap*>(Assets::Add("Audio/Twice", std::move(map))));
  EXPECT_EQ(audio->GetSoundbanksForScene("Scenes/Tower_3"), (std::vector<std::string>{"Stone.bnk", "Stone.bnk"}));
  EXPECT_TRUE(audio->GetSoundbanksForScene("Scenes/Nowhere").empty());
  audio->LoadAudioForScene("Scenes/Tower_3");
  EXPECT_EQ(SceneAudio::loadedLevelBanks(), std::vector<std::string>{"Stone.bnk"});
  const auto loads = Names(Kind::LoadBank);
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "Stone.bnk"), 1);
}

TEST_F(SceneAudioTest, ABankThatFailsToLoadIsNotCountedAsLoadedAndIsAskedForAgain) {
  auto map = std::make_unique<SoundbankMap>();
  // The broken bank stands first, so Stone being loaded shows that a failure does not stop the
  // ones after it.
  map->soundbankToScenes = {{"NotAWav.bnk", {List("Tower")}}, {"Stone.bnk", {List("Tower")}}};
  SceneAudio* audio = MakeSceneAudio(static_cast<SoundbankMap*>(Assets::Add("Audio/Broken", std::move(map))));
  LogCapture capture;
  audio->LoadAudioForScene("Scenes/Tower_1");
  EXPECT_EQ(capture.Count(LogLevel::Error, "Sound bank NotAWav.bnk for Scenes/Tower_1 did not load"), 1u);
  EXPECT_EQ(SceneAudio::loadedLevelBanks(), std::vector<std::string>{"Stone.bnk"});

  audio->LoadAudioForScene("Scenes/Tower_2");
  const auto loads = Names(Kind::LoadBank);
  // Not being on the loaded list is what makes the second scene of the level ask for it again.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "NotAWav.bnk"), 2);
  audio->UnloadExpiredSoundbanks("Scenes/FrontEnd");
  EXPECT_EQ(Names(Kind::UnloadBank), std::vector<std::string>{"Stone.bnk"});  // never one that is not loaded
}

TEST_F(SceneAudioTest, AGlobalBankThatFailsIsReportedAndNotTriedAgainInTheRun) {
  ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/sound/Levels");  // content without banks
  LogCapture capture;
  // The load is tried while the component wakes, inside this call, so the log capture has to exist
  // before it.
  GameObject* first = MakeSceneAudio(nullptr)->gameObject();
  EXPECT_EQ(capture.Count(LogLevel::Error, "The global sound bank Brisel_Global.bnk did not load"), 1u);
  DestroyImmediate(first);
  MakeSceneAudio(nullptr);
  // The run remembers the attempt and not its success: the second component wakes without asking
  // again. This differs from level banks, which are retried.
  EXPECT_EQ(Names(Kind::LoadBank), std::vector<std::string>{"Brisel_Global.bnk"});
  EXPECT_TRUE(AudioEngine::loadedBanks().empty());
}

TEST_F(SceneAudioTest, TheStartUpEventPlaysOnceInTheRunBeforeTheFirstStartEvent) {
  SceneAudio* audio = MakeSceneAudio();
  audio->startEvent = "tower_start";
  audio->SendStartEvent();
  audio->SendStartEvent();
  // The second start event comes without game_startup, which the first call used up for the run.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"game_startup", "tower_start", "tower_start"}));
  // A static call, which finds the live component itself; the post must land on that component's
  // object.
  SceneAudio::ResetPauseMenuAudioState();
  EXPECT_EQ(AudioEngine::calls().back().name, "game_pause_state_initialise");
  EXPECT_EQ(AudioEngine::calls().back().emitter.get(), audio->gameObject());
  audio->startEvent.clear();
  audio->SendStartEvent();  // an empty start event posts nothing
  // Three posts from the two start calls and one from the pause reset make 4, and the cleared
  // start event adds none.
  EXPECT_EQ(Posted().size(), 4u);
}

TEST_F(SceneAudioTest, StopLevelAudioStopsEveryMoverAndEveryFootstep) {
  SceneAudio* audio = MakeSceneAudio();
  GameObject* slider = Make("Slider");
  slider->AddComponent<Mover>();
  GameObject* heroine = Make("Heroine");
  heroine->AddComponent<CharacterLocomotionAudio>();
  audio->StopLevelAudio();
  std::vector<const Object*> stopped;
  for (const AudioCall& call : AudioEngine::CallsOf(Kind::StopAll)) stopped.push_back(call.emitter.get());
  // The list is compared exactly, movers before footsteps, so a stop on another object, such as
  // the scene's own sound object, would fail here.
  EXPECT_EQ(stopped, (std::vector<const Object*>{slider, heroine}));
}

}  // namespace
}  // namespace sound_test
