// Boots the flow fixtures the way the program does and plays through them.
#include "core/flow/FlowTestSupport.h"
#include "core/progress/PlayerProgressService.h"

namespace flow_test {
namespace {

class HeadlessRun : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
  }
  void Boot() {
    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Start"));
    Frame();  // the start scene wakes
  }
  PlayerProgressService& Progress() {
    PlayerProgressService* progress = PlayerProgressService::Instance();
    EXPECT_NE(progress, nullptr);
    return *progress;
  }
  GameFlowService& Flow() {
    GameFlowService* flow = GameFlowService::Instance();
    EXPECT_NE(flow, nullptr);
    return *flow;
  }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return flow.RunUntilScene(path, maxFrames); }

  FlowRun flow{world};
};

constexpr const char* kProgressAfterLevel1 =
    R"({"lastCompletedLevel":"Level1","currentLevel":"","lastUnlockedLevel":"Level2",)"
    R"("isCancellationAccount":false,"cancellationAccountTime":0,"completedLevels":["Level1"],)"
    R"("unlockedLevels":["Level1","Level2"],"levelsInProgress":[]})";
constexpr const char* kCountersAfterLevel1 =
    R"({"_stringDictionary":{"_keys":[],"_values":[]},"_floatDictionary":{"_keys":[],"_values":[]},)"
    R"("_intDictionary":{"_keys":["NumTimesLevelHasBeenCompleted_Level1"],"_values":[1]},)"
    R"("_boolDictionary":{"_keys":[],"_values":[]}})";

TEST_F(HeadlessRun, BootsPlaysCompletesAndQuitsALevel) {
  Boot();
  // First frame builds the kept objects, the second chooses the first level, which loads behind the
  // loading scene.
  ASSERT_TRUE(RunUntilScene("Scenes/Loading", 5));
  GameObject* global = GameObject::Find("GlobalComponents");
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->scene(), runtime().keptScene());
  EXPECT_EQ(DisplaySettings::targetFrameRate, 60);
  EXPECT_EQ(DisplaySettings::sleepTimeout, DisplaySettings::NEVER_SLEEP);
  ASSERT_TRUE(RunUntilScene("Scenes/Level1_1"));
  EXPECT_EQ(Progress().currentLevel, "Level1");
  EXPECT_EQ(Progress().unlockedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(Progress().currentCheckpoint(), 1);

  // A script ends the first scene: the next loads at once behind the fade colour, one checkpoint on.
  Frame();
  Flow().EndLevel();
  Frame();
  EXPECT_EQ(ActiveScene(), "Scenes/Loading");
  ASSERT_TRUE(RunUntilScene("Scenes/Level1_2", 3));
  EXPECT_EQ(Progress().currentCheckpoint(), 2);
  ASSERT_EQ(Progress().levelsInProgress.size(), 1u);
  EXPECT_EQ(Progress().levelsInProgress[0].currentSceneIndex, 1);
  EXPECT_EQ(Progress().levelsInProgress[0].currentCheckpoint, 2);

  // The last scene completes the level: recorded, the next level unlocked, counters written, front end.
  Frame();
  Flow().EndLevel();
  EXPECT_EQ(PersistentFile("PLAYER_PROGRESS.json"), kProgressAfterLevel1);
  EXPECT_EQ(PersistentFile("BriselRepeatedCompletionData.json"), kCountersAfterLevel1);
  EXPECT_TRUE(PersistentFileExists("mandala_history.json"));
  EXPECT_FALSE(Progress().isLastFlushSuccess());  // signed out of the cloud profile
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].name, "LEVELCOMPLETE");
  EXPECT_EQ(g_events[0].Value("LevelName"), "Level1");
  EXPECT_EQ(g_events[0].Value("NumTimesCompletedBefore"), "0");
  ASSERT_TRUE(RunUntilScene("Scenes/FrontEnd"));

  // The front end starts the next level; a quit from it saves and returns to the front end.
  Frame();
  Flow().StartSceneList(*List("Level2"));
  ASSERT_TRUE(RunUntilScene("Scenes/Level2_1"));
  Frame();
  Flow().QuitCurrentScene();
  EXPECT_EQ(PersistentFile("PLAYER_PROGRESS.json"),
            R"({"lastCompletedLevel":"Level1","currentLevel":"Level2","lastUnlockedLevel":"Level2",)"
            R"("isCancellationAccount":false,"cancellationAccountTime":0,"completedLevels":["Level1"],)"
            R"("unlockedLevels":["Level1","Level2"],)"
            R"("levelsInProgress":[{"levelName":"Level2","currentSceneIndex":0,"currentCheckpoint":1}]})");
  EXPECT_EQ(g_events.back().name, "LEVELFLOW");
  EXPECT_EQ(g_events.back().Value("ChunkName"), "Level2_Chunk1");
  EXPECT_EQ(g_events.back().Value("EventType"), "Quit");
  ASSERT_TRUE(RunUntilScene("Scenes/FrontEnd"));
}

TEST_F(HeadlessRun, ACompletedFirstLevelBootsIntoTheFrontEnd) {
  WriteFile(DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json",
            R"({"completedLevels":["Level1"],"unlockedLevels":["Level1","Level2"]})");
  Boot();
  ASSERT_TRUE(RunUntilScene("Scenes/FrontEnd"));
  EXPECT_EQ(Progress().completedLevels, std::vector<std::string>{"Level1"});
}

TEST_F(HeadlessRun, TheFirstSceneLoadsOnceEvenWhenTheStartSceneComesBack) {
  Boot();
  ASSERT_TRUE(RunUntilScene("Scenes/Level1_1"));
  ASSERT_TRUE(SceneManager::LoadScene("Scenes/Start"));
  Frames(5);
  EXPECT_EQ(ActiveScene(), "Scenes/Start");
  EXPECT_EQ(FindObjectsOfType<PlayerProgressService>().size(), 1u);
}

}  // namespace
}  // namespace flow_test
