/*
 * Loads a checkpoint graph from a JSON scene fixture, replays it as the editor does, and compares
 * the movers with the pose the checkpoint holds. Content types are registered before the scene is
 * built, and one frame runs before the graph is looked up and played. The mover values at the end
 * show that the references written in the file were joined to real objects.
 */
#include "core/ContentTypes.h"
#include "core/RunFlags.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/CheckpointSequencer.h"
#include "logic/checkpoints/TriggerNode.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;

class CheckpointSceneTest : public EngineTest {
 protected:
};

TEST_F(CheckpointSceneTest, AnAuthoredGraphLoadsAndItsCheckpointRestoresTheMoversItNames) {
  RegisterContentTypes();
  const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/logic/CheckpointGraph.scene.json";
  auto data = ContentRoot::ReadJson(file);
  ASSERT_TRUE(data);
  LogCapture capture;
  ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
  Frame();

  auto* graph = FindObjectOfType<CheckpointSequencer>();
  auto* pull = FindObjectOfType<TriggerNode>();
  auto* reached = FindObjectOfType<CheckpointNode>();
  auto* lever = FindObjectOfType<Trigger>();
  ASSERT_TRUE(graph && pull && reached && lever);
  EXPECT_EQ(graph->state(), CheckpointSequencer::State::Idle);
  EXPECT_EQ(pull->triggerAction, TriggerAction::Off);
  EXPECT_EQ(pull->trigger.get(), lever);
  EXPECT_EQ(pull->targetObject.get(), nullptr);
  EXPECT_TRUE(reached->useForSaveResume);
  EXPECT_EQ(reached->name, "Checkpoint");

  graph->PlayEditorCheckpoints();
  EXPECT_FALSE(RunFlags::FASTFORWARD);
  Mover* turner = nullptr;
  Mover* slider = nullptr;
  // The conditional picks which pointer to assign, so a mover with any name other than Turner
  // lands in slider; a third mover in the fixture would overwrite it.
  for (Mover* mover : FindObjectsOfType<Mover>()) (mover->gameObject()->name == "Turner" ? turner : slider) = mover;
  ASSERT_TRUE(turner && slider);
  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 90.0f);
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 2.0f);
  EXPECT_EQ(reached->status, Node::Status::Finish);
}

}  // namespace
