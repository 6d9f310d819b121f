/*
 * Exercises StartSequence::PlayPostTitleNodes against small script graphs and checks which nodes
 * run and what the call answers. Each test adds its nodes, starts the graph, makes the call, then
 * reads node status, the shared trace or the input service. The fixture registers the types, adds
 * an input service and raises the static mark that lets the sequence play.
 */
#include "logic/nodes/flow/PostTitleNodes.h"
#include "core/flow/FlowTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/general/InputSwitchNodes.h"
#include "movers/input/InputService.h"

namespace flow_test {
namespace {

using GameLogic::Node;
using GameLogic::PostTitleInFastForwardNode;
using GameLogic::PostTitleNode;
using GameLogic::TouchInputNode;
using logic_test::Instant;

// Derived from the touch-input kind without being it.
class TouchInputVariant : public TouchInputNode {
 public:
  void OnExecute() override {
    // Traced before the base class runs, so the name stands ahead of whatever a later node adds.
    logic_test::g_trace.push_back(name);
    TouchInputNode::OnExecute();
  }
};

class PostTitleNodesTest : public logic_test::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    RegisterContentTypes();
    TypeRegistry::Get().Register<TouchInputVariant>("Test.TouchInputVariant").Base<TouchInputNode>();
    input = Make("Input")->AddComponent<InputService>();
    SaveService::needsToPlayPostTitleSequence = true;
  }
  void TearDown() override {
    // The mark is static and outlives the test's world; one test lowers it, so it is raised again
    // here.
    SaveService::needsToPlayPostTitleSequence = true;
    GraphTest::TearDown();
  }

  InputService* input = nullptr;
};

TEST_F(PostTitleNodesTest, ATouchInputChildTakesOverAndTheFastForwardNodeStaysIdle) {
  auto* post = AddNode<PostTitleNode>("post");
  auto* touch = AddNode<TouchInputNode>("touch");
  touch->enable = true;
  Connect(post, touch);
  auto* fastForward = AddNode<PostTitleInFastForwardNode>("ff");
  StartGraph();
  // Switched off after the graph has started, so the isEnabled() check below shows a change made
  // by the call.
  input->Disable();
  EXPECT_TRUE(StartSequence::PlayPostTitleNodes());
  EXPECT_EQ(post->status, Node::Status::Finish);
  EXPECT_EQ(touch->status, Node::Status::Finish);
  EXPECT_TRUE(input->isEnabled());  // the script switched touch back on
  EXPECT_EQ(fastForward->status, Node::Status::Idle);
}

TEST_F(PostTitleNodesTest, WithoutATouchInputChildTheFastForwardNodePlaysToo) {
  auto* post = AddNode<PostTitleNode>("post");
  Connect(post, AddNode<TouchInputVariant>("variant"));  // a subclass does not count
  auto* fastForward = AddNode<PostTitleInFastForwardNode>("ff");
  Connect(fastForward, AddNode<Instant>("after ff"));
  StartGraph();
  EXPECT_TRUE(StartSequence::PlayPostTitleNodes());
  EXPECT_EQ(post->status, Node::Status::Finish);
  // The post-title node's child comes first, then the fast-forward node's.
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"variant", "after ff"}));
}

TEST_F(PostTitleNodesTest, AResumedSceneSkipsThePostTitleNodes) {
  auto* post = AddNode<PostTitleNode>("post");
  StartGraph();
  SaveService::needsToPlayPostTitleSequence = false;
  EXPECT_FALSE(StartSequence::PlayPostTitleNodes());  // and there is no fast-forward node
  EXPECT_EQ(post->status, Node::Status::Idle);
}

}  // namespace
}  // namespace flow_test
