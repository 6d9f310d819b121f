/*
 * Plays nodes that leave the current scene and follows the effect through the progress service,
 * the save folder and LoadingScene::nextSceneToLoad. A case usually prepares the progress, enters
 * a level scene, adds the node beside a SequencerService and plays it. The node's status is known
 * as soon as the play call returns, while the end of a scene comes later and has to be waited for
 * in frames. Replays run inside a ScopedFastForward.
 */
#include <filesystem>

#include "core/flow/FlowTestSupport.h"
#include "engine/storage/Files.h"
#include "logic/SequencerService.h"
#include "logic/nodes/flow/CleanPlayerProgressNode.h"
#include "logic/nodes/flow/EndSceneNodes.h"
#include "support/ScopedFastForward.h"

namespace flow_test {
namespace {

using GameLogic::Node;
using GameLogic::SequencerService;

// Nodes played in a level scene of the flow fixtures, with the kept progress service.
class SceneFlowNodesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The flow is built before the global services are added, and the progress pointer that the
    // tests use comes from that last step.
    flow.Build();
    progress = AddGlobalServices();
  }
  // The scene's own services are loaded with it; the script's runner comes with the node.
  template <class T>
  T* AddNodeToScene() {
    // The runner and the node share one new object, so SequencerService::Instance() is there by
    // the time a test plays the node.
    GameObject* holder = GameObject::Create("Nodes");
    holder->AddComponent<SequencerService>();
    return holder->AddComponent<T>();
  }
  // The qualified name is needed here: a plain ActiveScene() would find this member first and call
  // itself without end. The same holds for List below.
  static std::string ActiveScene() { return flow_test::ActiveScene(); }
  static SceneList* List(const std::string& name) { return flow_test::List(name); }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return flow.RunUntilScene(path, maxFrames); }
  PlayerProgressService* AddGlobalServices() { return flow.AddGlobalServices(); }
  void Enter(const std::string& path) { flow.Enter(path); }

  FlowRun flow{world};
  PlayerProgressService* progress = nullptr;
};

// The same cases for each node that ends the scene.
template <class T>
using EndSceneKindsTest = SceneFlowNodesTest;
using EndSceneKinds = ::testing::Types<GameLogic::EndSceneNode, GameLogic::LoadSceneNode>;
// The alias ignores its parameter, so both kinds run on the same fixture; TypeParam alone decides
// which node class a case adds.
TYPED_TEST_SUITE(EndSceneKindsTest, EndSceneKinds);

TYPED_TEST(EndSceneKindsTest, FinishesAtOnceAndEndsTheScene0Point9SecondsLater) {
  this->progress->StartLevel(*this->List("Level1"));
  this->Enter("Scenes/Level1_1");
  auto* node = this->template AddNodeToScene<TypeParam>();
  SequencerService::Instance()->PlayFromNode(node);
  // The node is done and the script has stopped although the scene is still up, so the delayed end
  // cannot depend on the script running.
  EXPECT_EQ(node->status, Node::Status::Finish);
  EXPECT_FALSE(SequencerService::Instance()->isPlaying());

  this->Frames(52);  // 0.867 s
  EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
  // Now 55 frames have passed, 0.917 s, just beyond the 0.9 s wait.
  this->Frames(3);
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_2");
  // The index counts from 0, so 1 means the progress has moved on to the second scene of Level1.
  EXPECT_EQ(this->progress->GetLevelProgress("Level1").currentSceneIndex, 1);
}

// A replay must not end the scene it resumes, yet the node finishes inside its fast-forward step, so the
// replay leaves nothing running.
TYPED_TEST(EndSceneKindsTest, AReplayFinishesTheNodeWithoutEndingTheScene) {
  this->progress->StartLevel(*this->List("Level1"));
  this->Enter("Scenes/Level1_1");
  auto* node = this->template AddNodeToScene<TypeParam>();
  {
    ScopedFastForward fastForward;
    SequencerService::Instance()->PlayFromNode(node);
    EXPECT_EQ(node->status, Node::Status::Finish);
    EXPECT_FALSE(SequencerService::Instance()->isPlaying());
  }
  // Fast-forward is over by now. These 2 s are more than twice the 0.9 s delay, so an end
  // scheduled during the replay would show up here.
  this->Frames(120);
  EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
  EXPECT_EQ(this->ActiveScene(), "Scenes/Level1_1");
}

TEST_F(SceneFlowNodesTest, EndSceneWithoutAGameFlowLogsAndDoesNothing) {
  auto* node = AddNodeToScene<GameLogic::EndSceneNode>();
  LogCapture capture;
  SequencerService::Instance()->PlayFromNode(node);
  // One second is longer than the 0.9 s delay, so a late scene switch would be caught as well.
  Frames(60);
  EXPECT_TRUE(capture.Contains("no GameFlowService"));
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
}

TEST_F(SceneFlowNodesTest, CleanPlayerProgressDeletesTheSavesAndStartsOverFromTheSplash) {
  Map()->splashScreen = "Scenes/FrontEnd";
  progress->completedLevels = {"Level1"};
  progress->unlockedLevels = {"Level1", "Level2"};
  // Writes the progress to disk, so that the node has a stored copy to delete besides the lists in
  // memory.
  progress->SavePlayerProgress(false);
  WriteFile(DataRoot::persistentDataPath() / "mandala_history.json", "[]");
  WriteFile(DataRoot::persistentDataPath() / "SaveResume_Scenes_Level1_2.json", "{}");
  std::filesystem::create_directories(DataRoot::persistentDataPath() / "kept");
  WriteFile(DataRoot::persistentDataPath() / "kept" / "inside.json", "{}");
  Enter("Scenes/Level1_1");

  auto* node = AddNodeToScene<GameLogic::CleanPlayerProgressNode>();
  SequencerService::Instance()->PlayFromNode(node);
  EXPECT_EQ(node->status, Node::Status::Finish);
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_TRUE(progress->unlockedLevels.empty());
  // ListFiles does not report what lies inside the folder, so the list can be empty while
  // kept/inside.json still exists.
  EXPECT_TRUE(Files::ListFiles(DataRoot::persistentDataPath()).empty());
  EXPECT_TRUE(PersistentFileExists("kept/inside.json"));  // folders are left
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/FrontEnd");
  EXPECT_TRUE(RunUntilScene("Scenes/FrontEnd"));
  // Checked again after the switch, because loading the front end must not bring the old progress
  // back.
  EXPECT_FALSE(progress->IsLevelComplete("Level1"));
}

// The splash screen is not set here. The progress is wiped all the same, so an Error from this
// node does not mean that the saves are still there.
TEST_F(SceneFlowNodesTest, CleanPlayerProgressWithoutASplashStillDeletesButFails) {
  progress->completedLevels = {"Level1"};
  progress->SavePlayerProgress(false);
  Enter("Scenes/Level1_1");
  auto* node = AddNodeToScene<GameLogic::CleanPlayerProgressNode>();
  LogCapture capture;
  SequencerService::Instance()->PlayFromNode(node);
  EXPECT_EQ(node->status, Node::Status::Error);
  EXPECT_TRUE(capture.Contains("splash"));
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_FALSE(PersistentFileExists(PlayerProgressService::FILE_NAME));
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
}

}  // namespace
}  // namespace flow_test
