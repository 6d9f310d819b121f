/*
 * Checks which scene the game opens first and what startup builds before that. The choice goes
 * through the splash screen, the login scene, the first level and finally the front end, each test
 * setting up the map and progress so that one of them applies. Most results are read from the
 * loading scene's next scene, since only the login scene is entered directly. The front end
 * depends on the build information, so its absence, an empty scene list and an unlisted scene each
 * have their own fallback. The last test runs the start component itself over two frames.
 */
#include <filesystem>

#include "core/flow/FlowTestSupport.h"
#include "core/startup/BuildInfo.h"
#include "frontend/text/GameTextService.h"
#include "platform/services/share/SocialNetworkService.h"
#include "presentation/camera/CameraListener.h"

namespace flow_test {
namespace {

class GameStartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content is built before the services and the flow component are added, and the level map
    // is handed over last.
    run.Build();
    progress = AddGlobalServices();
    flow = Make("Flow")->AddComponent<GameFlowService>();
    flow->levelMap = Map();
    flow->enableStartSequence = false;
  }
  // Runs the first-scene choice and the scene switch it asks for.
  void ChooseFirstScene() {
    GameStart::LoadFirstScene();
    Frame();
  }
  PlayerProgressService* AddGlobalServices() { return run.AddGlobalServices(); }

  FlowRun run{world};
  // Refers into run, so it must stay declared after it: members are initialised in declaration
  // order.
  TempDataRoot& dataRoot = run.dataRoot;
  PlayerProgressService* progress = nullptr;
  GameFlowService* flow = nullptr;
};

TEST_F(GameStartTest, TheSplashWinsThenTheLoginThenTheFirstLevel) {
  // Both scenes are set, so the result shows that the splash takes precedence. It is reached
  // through the loading scene, which becomes the active one.
  Map()->splashScreen = "Scenes/Level2_1";
  Map()->loginScene = "Scenes/Level1_2";
  ChooseFirstScene();
  EXPECT_EQ(ActiveScene(), "Scenes/Loading");
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level2_1");
}

TEST_F(GameStartTest, TheLoginSceneLoadsDirectlyWithTheLoadingTextOn) {
  Map()->loginScene = "Scenes/Level1_2";
  // Switched off beforehand so that the final check proves the scene choice turned it on.
  LoadingScene::textEnabled = false;
  ChooseFirstScene();
  EXPECT_EQ(ActiveScene(), "Scenes/Level1_2");
  EXPECT_TRUE(LoadingScene::textEnabled);
}

TEST_F(GameStartTest, AnUncompletedFirstLevelIsUnlockedAndStarted) {
  ChooseFirstScene();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1");
  EXPECT_EQ(progress->unlockedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->currentLevel, "Level1");
}

TEST_F(GameStartTest, AFirstLevelLeftPartWayIsResumedWhereItWasNotStartedOver) {
  // Scene index 1 and checkpoint 3: counting from zero, index 1 is the level's second scene,
  // Level1_2, and both numbers must survive the start unchanged.
  progress->levelsInProgress = {LevelProgress{"Level1", 1, 3}};
  const std::string resume = SaveService::GetSaveLocationForScene("Scenes/Level1_2");
  WriteFile(resume, "{}");
  ChooseFirstScene();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_2");
  EXPECT_EQ(progress->currentCheckpoint(), 3);
  ASSERT_EQ(progress->levelsInProgress.size(), 1u);
  EXPECT_EQ(progress->levelsInProgress[0].currentSceneIndex, 1);
  EXPECT_TRUE(std::filesystem::exists(resume));  // kept for the scene to read
}

TEST_F(GameStartTest, ACompletedFirstLevelLoadsTheFrontEndFoundInTheBuildInformation) {
  progress->completedLevels = {"Level1"};
  ChooseFirstScene();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "FrontEnd");  // the build's name of the front end's path
}

TEST_F(GameStartTest, AFrontEndOutsideTheBuildInformationFallsBackToTheBuildsFirstScene) {
  progress->completedLevels = {"Level1"};
  // The level map names a front end that the build does not list, so the first listed scene,
  // Start, is opened instead.
  Map()->frontEnd = "Scenes/NotBuilt";
  ChooseFirstScene();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Start");
}

TEST_F(GameStartTest, MissingBuildInformationFallsBackToTheFrontEnd) {
  progress->completedLevels = {"Level1"};
  // A content root like the fixtures' without the build information.
  const auto content = dataRoot.path() / "content";
  // Works on a copy below the temporary data root, so removing a file does not touch the shared
  // fixtures.
  std::filesystem::copy(std::string(BRISEL_FIXTURES_DIR) + "/flow", content, std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "BuildInfo.asset.json");
  ContentRoot::Set(content.string());
  LogCapture log;
  ChooseFirstScene();
  EXPECT_EQ(log.Count(LogLevel::Error, "Startup BuildInfo is missing"), 1u);
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/FrontEnd");
}

TEST_F(GameStartTest, BuildInformationWithoutScenesFallsBackToTheFrontEnd) {
  progress->completedLevels = {"Level1"};
  // A default-constructed entry has no scenes. The result is the same as when the information is
  // missing, and only the error text tells the two cases apart.
  Assets::Add("BuildInfo", std::make_unique<Keelset::BuildInfo>());
  LogCapture log;
  ChooseFirstScene();
  EXPECT_EQ(log.Count(LogLevel::Error, "Startup BuildInfo lists no scenes"), 1u);
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/FrontEnd");
}

TEST_F(GameStartTest, TheFirstFrameBuildsTheKeptObjectsInOrderAndTheSecondLoads) {
  // SetUp has already created the global object; it has to go first so that the one found below
  // was built by the start component.
  DestroyImmediate(GameObject::Find("GlobalComponents"));
  Make("Start")->AddComponent<GameStart>();
  Frame();
  GameObject* global = GameObject::Find("GlobalComponents");
  ASSERT_NE(global, nullptr);
  std::vector<std::string> types;
  for (std::size_t i = 0; i < global->componentCount(); ++i)
    if (global->componentAt(i) != global->transform()) types.push_back(TypeNameOf(*global->componentAt(i)));
  EXPECT_EQ(types,
            (std::vector<std::string>{"GameTextService", "GameAnalytics", "TimeTracker", "CloudStoragePluginCallbacks",
                                      "SocialGamingNetwork", "PlayerProgressService", "SocialNetworkService"}));
  EXPECT_EQ(global->GetComponent<GameTextService>()->nonBoldingLanguages,
            (std::vector<TextLanguage>{TextLanguage::ChineseSimplified, TextLanguage::ChineseTraditional,
                                       TextLanguage::Japanese, TextLanguage::Korean, TextLanguage::Hindi,
                                       TextLanguage::Thai}));
  const GameObject* listener = GameObject::Find("AudioListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_NE(listener->GetComponent<CameraListener>(), nullptr);  // the listener rides the level camera
  // The first frame only builds the objects; no scene is requested until the second.
  EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
  Frame();
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1");
}

}  // namespace
}  // namespace flow_test
