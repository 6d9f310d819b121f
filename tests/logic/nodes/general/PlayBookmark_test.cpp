/*
 * Checks how PlayBookmark hands control to a bookmark in another graph and when it lets its own
 * graph go on. The caller graph is start, play, after; the called one is target, wait, and both
 * write to the shared g_trace, so the order of its entries shows who ran when. A test changes the
 * settings first, then calls StartGraph and plays from start.
 */
#include "logic/nodes/general/PlayBookmark.h"
#include "logic/GraphBuilder.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using Trace = std::vector<std::string>;

// A caller graph whose PlayBookmark starts a bookmark of a second graph, which waits two ticks.
class PlayBookmarkTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    start = AddNode<Bookmark>("Start");
    play = AddNode<PlayBookmark>("play");
    Connect(start, play);
    Connect(play, AddNode<Instant>("after"));

    otherObject = Make("Other");
    auto* other = otherObject->AddComponent<Sequencer>();
    target = Make("Target", otherObject)->AddComponent<Bookmark>();
    target->name = "Target";
    target->sequencer = other;
    wait = Make("wait", otherObject)->AddComponent<Wait>();
    wait->name = "wait";
    wait->ticks = 2;
    // This graph is wired by hand, so its nodes are listed here and the bookmark is pointed at its
    // sequencer above.
    other->nodes = {target, wait};
    Connect(target, wait);
    play->bookmark = target;
  }

  Bookmark* start = nullptr;
  PlayBookmark* play = nullptr;
  GameObject* otherObject = nullptr;
  Bookmark* target = nullptr;
  Wait* wait = nullptr;
};

TEST_F(PlayBookmarkTest, WaitsUntilThePlayedScriptHasFinished) {
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(wait->status, Status::Running);
  EXPECT_EQ(play->status, Status::Running);
  // The wait takes two ticks: after the first frame both nodes still run, after the second the
  // wait ends and "after" follows in that same frame.
  Frame();
  EXPECT_EQ(play->status, Status::Running);
  Frame();
  EXPECT_EQ(play->status, Status::Finish);
  EXPECT_EQ(g_trace, (Trace{"wait.start", "wait.tick", "wait.tick", "after"}));
}

TEST_F(PlayBookmarkTest, WithoutWaitItGoesOnAtOnce) {
  play->wait = false;
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(play->status, Status::Finish);
  EXPECT_EQ(wait->status, Status::Running);
  // "wait.start" comes first, so the other script is started before the caller moves on.
  EXPECT_EQ(g_trace, (Trace{"wait.start", "after"}));
}

TEST_F(PlayBookmarkTest, ABookmarkInAnInactiveGraphIsNotPlayed) {
  StartGraph();
  // Switched off after the start, so the node has to look at the state at the moment it plays.
  otherObject->SetActive(false);
  service->PlayFromBookmark(start);
  EXPECT_EQ(play->status, Status::Finish);
  EXPECT_EQ(wait->status, Status::Idle);
  EXPECT_EQ(g_trace, Trace{"after"});
}

TEST_F(PlayBookmarkTest, ADestroyedBookmarkEndsTheWait) {
  StartGraph();
  service->PlayFromBookmark(start);
  DestroyImmediate(target->gameObject());
  // Only one of the two ticks can have passed, so the finish comes from the lost bookmark and not
  // from the wait running out.
  Frame();
  EXPECT_EQ(play->status, Status::Finish);
}

TEST_F(PlayBookmarkTest, WithoutABookmarkItFailsAndTheScriptGoesOn) {
  play->bookmark = nullptr;
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(start);
  EXPECT_EQ(play->status, Status::Error);
  EXPECT_TRUE(capture.Contains("PlayBookmark has no bookmark"));
  EXPECT_EQ(g_trace, Trace{"after"});
}

TEST_F(PlayBookmarkTest, AReplayPlaysTheBookmarkWithoutWaiting) {
  StartGraph();
  ScopedFastForward fastForward;
  service->PlayFromBookmark(start);
  EXPECT_EQ(play->status, Status::Finish);
  // No frame is run: under fast-forward the two-tick wait completes inside the call too, and
  // nothing is left playing.
  EXPECT_EQ(wait->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
}

}  // namespace
}  // namespace logic_test
