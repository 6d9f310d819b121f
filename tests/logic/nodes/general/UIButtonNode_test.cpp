/*
 * Checks the two ways a UIButtonNode reacts to its button: a script that has reached the node
 * waits there for the click, and a click with a bookmark set plays that bookmark. The node listens
 * to the button from the start of the graph until it is destroyed.
 */
#include "logic/nodes/general/UIButtonNode.h"
#include "support/ScopedFastForward.h"

#include "logic/GraphBuilder.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class UIButtonNodeTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    node = AddNode<UIButtonNode>("wait for button");
    // The button goes on the node's own object before StartGraph, which is where the listener
    // count below becomes 1.
    button = node->gameObject()->AddComponent<UIButton>();
    Connect(node, AddNode<Instant>("after"));
  }
  UIButtonNode* node = nullptr;
  UIButton* button = nullptr;
};

TEST_F(UIButtonNodeTest, AScriptThatReachesTheNodeWaitsForAClickOfTheButtonOnItsObject) {
  StartGraph();
  service->PlayFromNode(node);
  Frames(3);
  EXPECT_EQ(node->status, Status::Running);
  // The empty trace shows that three frames without a click do not let the script through.
  EXPECT_TRUE(g_trace.empty());
  button->Press();
  EXPECT_EQ(node->status, Status::Finish);
  Frame();
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST_F(UIButtonNodeTest, AClickPlaysTheBookmarkWhenOneIsSet) {
  auto* bookmark = AddNode<Bookmark>("menu");
  Connect(bookmark, AddNode<Instant>("menu shown"));
  node->bookmark = bookmark;
  StartGraph();
  button->Press();
  Frame();
  EXPECT_EQ(g_trace, std::vector<std::string>{"menu shown"});  // the node itself was never reached
}

TEST_F(UIButtonNodeTest, AReplayCountsAsAClickAndNeverPlaysTheNodeInsideItself) {
  StartGraph();
  ScopedFastForward fastForward;
  service->PlayFromNode(node);
  // Press is not called; the replay alone completes the node.
  EXPECT_EQ(node->status, Status::Finish);
}

TEST_F(UIButtonNodeTest, ADestroyedNodeStopsListening) {
  StartGraph();
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  DestroyImmediate(node);
  EXPECT_EQ(button->onClick.listenerCount(), 0);
  button->Press();  // nothing left to call
}

}  // namespace
}  // namespace logic_test
