/*
 * Checks how a checkpoint graph is turned into a chain and replayed up to a chosen node.
 * BuildSequence walks from a node up its inputs and returns the nodes root first;
 * PlayEditorCheckpoints forces the triggers on the chain to runToNode and places movers from one
 * checkpoint. The replay tests share a global trace and the fast-forward flag. Settle must run
 * after the graph is built and before the replay, or the start scripts' own play would be mistaken
 * for the replay's.
 */
#include "logic/checkpoints/CheckpointSequencer.h"
#include "core/RunFlags.h"

#include "logic/checkpoints/CheckpointTestSupport.h"
#include "logic/GraphBuilder.h"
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
  // With this link a and b feed each other. The walk from b reaches a, whose input is b again, so
  // it stops there, logs one error and still returns both nodes.
  Connect(b, a);
  LogCapture capture;
  EXPECT_EQ(CheckpointSequencer::BuildSequence(b), (std::vector<Node*>{a, b}));
  EXPECT_EQ(capture.Count(LogLevel::Error, "loops back"), 1u) << capture.Dump();
}

class EditorReplayTest : public CheckpointTest {
 protected:
  void SetUp() override {
    CheckpointTest::SetUp();
    // The trace is global, so entries left by an earlier test must go first.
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
    // Drops what the start scripts traced while settling, so later entries come from the replay
    // alone.
    logic_test::g_trace.clear();
  }

  Mover* turner = nullptr;
  GameStartNode* gameStart = nullptr;
  PostTitleNode* postTitle = nullptr;
};

// Records its name, and whether it ran in fast-forward.
class Probe : public TaskNode {
 public:
  void OnExecute() override {
    logic_test::g_trace.push_back(name + (RunFlags::FASTFORWARD ? " (fast)" : ""));
    Finish();
  }
  // Both ways of running share one body, so the flag alone decides whether the name gets the
  // (fast) mark.
  void FastForwardExecute() override { OnExecute(); }
};

TEST_F(EditorReplayTest, ForcesTheChainsTriggersInFastForwardThenRunsOnlyItsLastCheckpoint) {
  Trigger* lever = AddTrigger("Lever", "lever");
  Trigger* bridge = AddTrigger("Bridge", "bridge");
  lever->OnAction = AddNode<Bookmark>("lever on");
  Connect(lever->OnAction.get(), AddNode<Probe>("pulled"));
  bridge->OffAction = AddNode<Bookmark>("bridge off");
  Connect(bridge->OffAction.get(), AddNode<Probe>("lowered"));
  // Puts the bridge in the On state without playing its script, so that the chain's Off action has
  // something to undo.
  bridge->ForceTriggerWithoutPlayingNodes(TriggerAction::On);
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
  // The level's start and post-title scripts first, then each trigger's bookmark, all in fast-forward.
  EXPECT_EQ(gameStart->status, Node::Status::Finish);
  EXPECT_EQ(postTitle->status, Node::Status::Finish);
  // The node "after title" is an Instant, not a Probe, so it carries no (fast) mark although it
  // runs in fast-forward too.
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"after title", "pulled (fast)", "lowered (fast)"}));
  EXPECT_TRUE(lever->triggered());
  EXPECT_TRUE(lever->hasBeenTriggered());
  EXPECT_FALSE(bridge->triggered());
  EXPECT_FALSE(bridge->hasBeenTriggered());
  EXPECT_FALSE(SaveService::needsToPlayPostTitleSequence);
  EXPECT_FALSE(RunFlags::FASTFORWARD);  // play goes on out of fast-forward

  // Both checkpoints name the turner: 270 rather than 90 shows that the last one counts, and first
  // staying Idle shows that it was not run at all.
  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 270.0f);
  EXPECT_EQ(last->status, Node::Status::Finish);
  EXPECT_EQ(first->status, Node::Status::Idle);
}

TEST_F(EditorReplayTest, AChainWithoutASetTriggerPlaysNothingAndOnlyRunsItsLastCheckpoint) {
  auto* checkpoint = AddNode<CheckpointNode>("only");
  checkpoint->rotatorAngles.push_back({turner, 90.0f});
  auto* after = AddTriggerNode("after", nullptr);
  // Neither trigger node has a trigger to force, so the start scripts are not replayed either and
  // the post-title flag stays set. The turner still goes to 90 degrees.
  Chain({AddTriggerNode("unset", nullptr), checkpoint, after});
  graph->runToNode = after;  // the last checkpoint is searched for from the chain's end
  Settle();

  LogCapture capture;
  graph->PlayEditorCheckpoints();
  EXPECT_TRUE(logic_test::g_trace.empty());
  EXPECT_EQ(gameStart->status, Node::Status::Idle);
  EXPECT_EQ(postTitle->status, Node::Status::Idle);
  EXPECT_TRUE(SaveService::needsToPlayPostTitleSequence);
  EXPECT_FALSE(RunFlags::FASTFORWARD);
  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 90.0f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();  // both unset trigger nodes
}

TEST_F(EditorReplayTest, WithoutARunToNodeNothingHappens) {
  Settle();
  LogCapture capture;
  // runToNode was not set in this test; the call then does nothing and logs no error.
  graph->PlayEditorCheckpoints();
  EXPECT_TRUE(logic_test::g_trace.empty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

}  // namespace
}  // namespace checkpoint_test
