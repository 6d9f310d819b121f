#include "logic/checkpoints/CheckpointSequencer.h"

#include "logic/GraphBuilder.h"
#include "logic/checkpoints/CheckpointTestSupport.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/PostTitleNodes.h"

namespace checkpoint_test {
namespace {

using CheckpointSequencerTest = CheckpointTest;

TEST_F(CheckpointSequencerTest, BuildSequenceFollowsFirstInputsUpToTheRoot) {
  auto* root = AddTriggerNode("root", nullptr);
  auto* middle = AddNode<CheckpointNode>("middle");
  auto* leaf = AddTriggerNode("leaf", nullptr);
  auto* sideRoot = AddTriggerNode("side", nullptr);
  Chain({root, middle, leaf});
  Connect(sideRoot, middle);  // a second noodle into the same input is not followed

  EXPECT_EQ(CheckpointSequencer::BuildSequence(leaf), (std::vector<Node*>{root, middle, leaf}));
  EXPECT_EQ(CheckpointSequencer::BuildSequence(root), (std::vector<Node*>{root}));
  EXPECT_TRUE(CheckpointSequencer::BuildSequence(nullptr).empty());
}

TEST_F(CheckpointSequencerTest, BuildSequenceStopsWhereAGraphLoopsUpstream) {
  auto* a = AddTriggerNode("a", nullptr);
  auto* b = AddTriggerNode("b", nullptr);
  Chain({a, b});
  Connect(b, a);
  LogCapture capture;
  EXPECT_EQ(CheckpointSequencer::BuildSequence(b), (std::vector<Node*>{a, b}));
  EXPECT_EQ(capture.Count(LogLevel::Error, "loops back"), 1u) << capture.Dump();
}

class EditorReplayTest : public CheckpointTest {
 protected:
  void SetUp() override {
    CheckpointTest::SetUp();
    logic_test::g_trace.clear();
    turner = Turner();
    gameStart = AddNode<GameStartNode>("game start");
    postTitle = AddNode<PostTitleNode>("post title");
    Connect(postTitle, AddNode<logic_test::Instant>("after title"));
  }
  // The start nodes have played themselves by now; put them back so the replay's fast-forward shows.
  void Settle() {
    Frames(2);
    gameStart->status = Node::Status::Idle;
    postTitle->status = Node::Status::Idle;
    logic_test::g_trace.clear();
  }

  Mover* turner = nullptr;
  GameStartNode* gameStart = nullptr;
  PostTitleNode* postTitle = nullptr;
};

TEST_F(EditorReplayTest, ForcesTheChainsTriggersInFastForwardThenRunsOnlyItsLastCheckpoint) {
  Trigger* lever = AddTrigger("Lever", "lever");
  Trigger* bridge = AddTrigger("Bridge", "bridge");
  auto* first = AddNode<CheckpointNode>("first");
  first->rotatorAngles.push_back({turner, 90.0f});
  auto* last = AddNode<CheckpointNode>("last");
  last->rotatorAngles.push_back({turner, 270.0f});
  auto* broken = AddTriggerNode("broken", nullptr);
  Chain({AddTriggerNode("pull", lever), broken, first, AddTriggerNode("lower", bridge, TriggerAction::Off), last});
  graph->runToNode = last;
  Settle();

  LogCapture capture;
  graph->PlayEditorCheckpoints();

  EXPECT_EQ(capture.Count(LogLevel::Error, "Node broken has null trigger action! Skipping trigger"), 1u)
      << capture.Dump();
  ASSERT_EQ(save->replays.size(), 1u);
  const RecordingSaveService::Replay& replay = save->replays[0];
  ASSERT_EQ(replay.recordings.size(), 2u);
  EXPECT_EQ(replay.recordings[0].id, "lever");
  EXPECT_EQ(replay.recordings[0].action, TriggerAction::On);
  EXPECT_EQ(replay.recordings[1].id, "bridge");
  EXPECT_EQ(replay.recordings[1].action, TriggerAction::Off);
  EXPECT_TRUE(replay.playTriggerBookmark);
  EXPECT_TRUE(replay.fastForwarding);

  // The level's start and post-title scripts ran first, in fast-forward.
  EXPECT_EQ(gameStart->status, Node::Status::Finish);
  EXPECT_EQ(postTitle->status, Node::Status::Finish);
  EXPECT_EQ(logic_test::g_trace, std::vector<std::string>{"after title"});
  EXPECT_FALSE(SceneResume::needsToPlayPostTitleSequence);
  // With or without a recorder to clear it, play goes on out of fast-forward.
  EXPECT_FALSE(GameStart::FASTFORWARD);

  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 270.0f);
  EXPECT_EQ(last->status, Node::Status::Finish);
  EXPECT_EQ(first->status, Node::Status::Idle);
}

TEST_F(EditorReplayTest, AChainWithoutASetTriggerPlaysNothingAndOnlyRunsItsLastCheckpoint) {
  auto* checkpoint = AddNode<CheckpointNode>("only");
  checkpoint->rotatorAngles.push_back({turner, 90.0f});
  auto* after = AddTriggerNode("after", nullptr);
  Chain({AddTriggerNode("unset", nullptr), checkpoint, after});
  graph->runToNode = after;  // the last checkpoint is searched for from the chain's end
  Settle();

  LogCapture capture;
  graph->PlayEditorCheckpoints();
  EXPECT_TRUE(save->replays.empty());
  EXPECT_EQ(gameStart->status, Node::Status::Idle);
  EXPECT_EQ(postTitle->status, Node::Status::Idle);
  EXPECT_TRUE(SceneResume::needsToPlayPostTitleSequence);
  EXPECT_FALSE(GameStart::FASTFORWARD);
  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 90.0f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();  // both unset trigger nodes
}

TEST_F(EditorReplayTest, WithoutARunToNodeNothingHappens) {
  Settle();
  LogCapture capture;
  graph->PlayEditorCheckpoints();
  EXPECT_TRUE(save->replays.empty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

}  // namespace
}  // namespace checkpoint_test
