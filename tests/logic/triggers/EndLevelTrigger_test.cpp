/*
 * Drives EndLevelTrigger, and the chunk analytics of Trigger, through whole frames of a running
 * level. The fixture builds the flow, adds the kept services, starts Level1 and then enters its
 * first scene, so a test only has to add an object with a hand-set sensor. Setting the sensor and
 * stepping frames turns the trigger on. The outcome is read back from the next scene to load, the
 * progress service, the captured log or the recorded analytics events.
 */
#include "logic/triggers/EndLevelTrigger.h"

#include "core/flow/FlowTestSupport.h"
#include "logic/triggers/Trigger.h"
#include "logic/triggers/TriggerTestSupport.h"
#include "platform/services/analytics/AnalyticsEventMap.h"

namespace flow_test {
namespace {

using trigger_test::FakeSensor;
using namespace GameLogic;

// The first scene of the fixture level Level1, entered with the kept services in place.
class LevelTriggerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
    progress = AddGlobalServices();
    progress->StartLevel(*List("Level1"));
    Enter("Scenes/Level1_1");
  }
  GameObject* MakeInLevel(const std::string& name) { return GameObject::Create(name, SceneManager::GetActiveScene()); }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return flow.RunUntilScene(path, maxFrames); }
  PlayerProgressService* AddGlobalServices() { return flow.AddGlobalServices(); }
  void Enter(const std::string& path) { flow.Enter(path); }

  FlowRun flow{world};
  PlayerProgressService* progress = nullptr;
};

// The delay is left at its default. The trigger is on after the first frame with the sensor met;
// 29 more frames of a sixtieth of a second make about 0.48 s and two more about 0.52 s, so the
// half second runs out between the two groups of checks.
TEST_F(LevelTriggerTest, AnEndLevelTriggerEndsTheSceneOnceTheDelayHasPassed) {
  GameObject* goal = MakeInLevel("Goal");
  auto* sensor = goal->AddComponent<FakeSensor>();
  auto* trigger = goal->AddComponent<EndLevelTrigger>();
  trigger->sensors.emplace_back(sensor);
  Frame();
  const int checkpoint = progress->currentCheckpoint();

  sensor->met = true;
  Frame();
  ASSERT_TRUE(trigger->wantsEndLevel());
  Frames(29);  // just under half a second since it turned on
  EXPECT_FALSE(trigger->hasEndedLevel());
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
  EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());

  Frames(2);
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_2");
  EXPECT_EQ(progress->currentCheckpoint(), checkpoint + 1);
  ASSERT_TRUE(RunUntilScene("Scenes/Level1_2"));
  EXPECT_EQ(progress->currentCheckpoint(), checkpoint + 1);  // ended once
}

// With the level map taken away, ending the scene logs an error instead of switching, so counting
// errors counts the attempts. Under repeat the sensor goes on, off and on again, yet a single
// attempt is expected.
TEST_F(LevelTriggerTest, AnEndLevelTriggerEndsTheLevelOnlyOnceWhileItsSceneLives) {
  GameObject* goal = MakeInLevel("Goal");
  auto* sensor = goal->AddComponent<FakeSensor>();
  auto* trigger = goal->AddComponent<EndLevelTrigger>();
  trigger->sensors.emplace_back(sensor);
  trigger->repeatTrigger = true;
  trigger->delayBeforeEnd = 0.0f;
  // Ending the scene is recorded but the loading scene is not reached here.
  GameFlowService::Instance()->levelMap = nullptr;
  LogCapture capture;
  sensor->met = true;
  Frames(2);
  sensor->met = false;
  Frame();
  sensor->met = true;
  Frames(2);
  EXPECT_TRUE(trigger->hasEndedLevel());
  EXPECT_EQ(capture.Count(LogLevel::Error, "EndCurrentScene without a level map"), 1u);
}

TEST_F(LevelTriggerTest, AnEndLevelTriggerWithoutAFlowServiceSaysSoAndDoesNothing) {
  DestroyImmediate(GameFlowService::Instance()->gameObject());
  GameObject* goal = MakeInLevel("Goal");
  auto* sensor = goal->AddComponent<FakeSensor>();
  sensor->met = true;
  auto* trigger = goal->AddComponent<EndLevelTrigger>();
  trigger->sensors.emplace_back(sensor);
  LogCapture capture;
  // A full second, twice the default delay, so that a late end of the level would show up as well.
  Frames(60);
  EXPECT_TRUE(capture.Contains("finds no GameFlowService"));
  EXPECT_FALSE(trigger->hasEndedLevel());
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
}

TEST_F(LevelTriggerTest, ATriggerNamedInTheLevelsAnalyticsMapClosesItsChunkOnce) {
  auto map = std::make_unique<AnalyticsEventMap>();
  map->analyticsEvents.push_back({"gate-1", "Gate", "Scenes/Level1_1", "Chunk1"});
  List("Level1")->analytics = static_cast<AnalyticsEventMap*>(Assets::Add("Levels/Level1Analytics", std::move(map)));
  GameObject* gate = MakeInLevel("Gate");
  auto* sensor = gate->AddComponent<FakeSensor>();
  auto* trigger = gate->AddComponent<Trigger>();
  trigger->SetId("gate-1");
  trigger->repeatTrigger = true;
  trigger->sensors.emplace_back(sensor);
  auto* other = MakeInLevel("Other")->AddComponent<Trigger>();
  other->SetId("gate-2");
  Frame();
  EXPECT_TRUE(trigger->sendsAnalytics());
  EXPECT_FALSE(other->sendsAnalytics());
  // Drops whatever was recorded so far, so the count below covers just the two on-off rounds.
  g_events.clear();

  for (int i = 0; i < 2; ++i) {
    sensor->met = true;
    Frame();
    sensor->met = false;
    Frame();
  }
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].name, "CHUNKCOMPLETE");
  EXPECT_EQ(g_events[0].Value("LevelName"), "Level1");
  EXPECT_EQ(g_events[0].Value("ChunkName"), "Level1_Chunk1");
  // The event carries the count from before this completion, 0, while the progress service holds 1
  // afterwards.
  EXPECT_EQ(g_events[0].Value("NumTimesCompletedBefore"), "0");
  EXPECT_EQ(progress->GetNumTimesChunkHasBeenFinished("Level1", "Chunk1"), 1);
  EXPECT_TRUE(trigger->areAnalyticsSent());
}

}  // namespace
}  // namespace flow_test
