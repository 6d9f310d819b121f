/*
 * Feeds simulated key states to a KeyInputNode placed between a bookmark and a tracing node. The
 * node can be reached by the script and wait for a press, or start its chain from a press while
 * idle, unless waitInRunningState forbids that. Key states are global, so the fixture clears them
 * around each test, and a change takes effect in the next frame stepped.
 */
#include "logic/nodes/general/KeyInputNode.h"
#include "engine/input/Input.h"
#include "logic/GraphBuilder.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using Trace = std::vector<std::string>;

class KeyInputNodeTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    Input::Reset();
    start = AddNode<Bookmark>("Start");
    key = AddNode<KeyInputNode>("key");
    key->keyCode = KeyCode::Space;
    Connect(start, key);
    Connect(key, AddNode<Instant>("after"));
    StartGraph();
  }
  void TearDown() override {
    // Clears keys that a test left down, such as Return, before the base fixture is torn down.
    Input::Reset();
    GraphTest::TearDown();
  }
  // One frame with the key down, then one with it up.
  void Press() {
    // The frame between the two changes is needed: setting and clearing the key without it would
    // leave the node nothing to see.
    Input::SetKey(KeyCode::Space, true);
    Frame();
    Input::SetKey(KeyCode::Space, false);
    Frame();
  }

  Bookmark* start = nullptr;
  KeyInputNode* key = nullptr;
};

TEST_F(KeyInputNodeTest, AScriptThatReachesItWaitsForThePress) {
  service->PlayFromBookmark(start);
  Frames(3);
  EXPECT_EQ(key->status, Status::Running);
  EXPECT_TRUE(g_trace.empty());
  Press();
  EXPECT_EQ(key->status, Status::Finish);
  EXPECT_EQ(g_trace, Trace{"after"});
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(KeyInputNodeTest, WithoutWaitInRunningStateEveryPressStartsItsChain) {
  // Nothing has been played here, so the press itself must start the chain at the node.
  Press();
  EXPECT_EQ(g_trace, Trace{"after"});
  Input::SetKey(KeyCode::Space, true);
  Frames(3);  // held: one press
  Input::SetKey(KeyCode::Space, false);
  Frame();
  EXPECT_EQ(g_trace, (Trace{"after", "after"}));
}

TEST_F(KeyInputNodeTest, WaitInRunningStateIgnoresPressesUntilTheScriptReachesIt) {
  // Set after StartGraph in SetUp, so the node has to consult the flag while it runs and not just
  // once at the start.
  key->waitInRunningState = true;
  Press();
  EXPECT_TRUE(g_trace.empty());
  EXPECT_EQ(key->status, Status::Idle);
  service->PlayFromBookmark(start);
  Press();
  EXPECT_EQ(g_trace, Trace{"after"});
}

TEST_F(KeyInputNodeTest, OtherKeysAndAMissingKeyDoNothing) {
  service->PlayFromBookmark(start);
  Input::SetKey(KeyCode::Return, true);
  Frame();
  EXPECT_EQ(key->status, Status::Running);
  // The key is taken away while the node is already waiting, so the Space that Press sends must no
  // longer count.
  key->keyCode = KeyCode::None;
  Press();
  EXPECT_EQ(key->status, Status::Running);
}

TEST_F(KeyInputNodeTest, AReplayFinishesItWithoutAPress) {
  ScopedFastForward fastForward;
  service->PlayFromBookmark(start);
  EXPECT_EQ(key->status, Status::Finish);
  EXPECT_EQ(g_trace, Trace{"after"});
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(KeyInputNodeTest, APressDuringAReplayOnlyFinishesIt) {
  ScopedFastForward fastForward;
  Press();
  EXPECT_EQ(key->status, Status::Finish);
  // Unlike a replay that reaches the node through the script, a press here does not play the
  // child: the trace stays empty although the status is Finish.
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(service->isPlaying());
}

}  // namespace
}  // namespace logic_test
