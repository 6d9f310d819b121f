/*
 * Plays small graphs built in code and checks the order in which nodes run, when a bookmark counts
 * as played, and what errors, stops, loops and fast forward do. A graph test usually adds nodes,
 * joins them with Connect, calls StartGraph and then plays from a bookmark. Nodes that finish in
 * their execute step run inside that play call, while waiting nodes need Frame to tick them. The
 * test nodes write to the shared g_trace, which SetUp empties, so the expected trace is the order
 * of execution.
 */
#include "engine/reflect/TypeRegistry.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/ConditionalStop.h"
#include "logic/nodes/StringUtils.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using Trace = std::vector<std::string>;

// Finishing a node starts its children in the order they were connected: a first, then b and c. No
// Frame is needed, so the service is idle as soon as the play call returns.
TEST_F(GraphTest, InstantChainRunsInsideThePlayCall) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* a = AddNode<Instant>("a");
  auto* b = AddNode<Instant>("b");
  auto* c = AddNode<Instant>("c");
  Connect(bookmark, a);
  Connect(a, b);
  Connect(a, c);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  EXPECT_EQ(g_trace, (Trace{"a", "b", "c"}));
  EXPECT_FALSE(service->isPlaying());
  EXPECT_TRUE(service->nodesRunning().empty());
  EXPECT_TRUE(bookmark->HasFinishedPlaying());
}

TEST_F(GraphTest, WaitingNodeStaysRunningAndIsTickedEachFrame) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* wait = AddNode<Wait>("w");
  // The play call only starts the node. The first frame makes ticked 1, the second makes it 2 and
  // finishes the node, and "after" runs within that same second frame.
  wait->ticks = 2;
  auto* after = AddNode<Instant>("after");
  Connect(bookmark, wait);
  Connect(wait, after);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  EXPECT_TRUE(service->isPlaying());
  EXPECT_FALSE(bookmark->HasFinishedPlaying());
  ASSERT_EQ(service->nodesRunning().size(), 1u);
  Frame();
  EXPECT_EQ(wait->ticked, 1);
  Frame();
  EXPECT_EQ(g_trace, (Trace{"w.start", "w.tick", "w.tick", "after"}));
  EXPECT_FALSE(service->isPlaying());
  EXPECT_TRUE(bookmark->HasFinishedPlaying());
}

TEST_F(GraphTest, LaterNodeIsTickedAgainWhenAnEarlierOneFinishesInTheSameScan) {
  auto* first = AddNode<Bookmark>("First");
  auto* second = AddNode<Bookmark>("Second");
  auto* a = AddNode<Wait>("a");  // earlier in the running list, finishes on its first tick
  auto* b = AddNode<Wait>("b");
  // Enough ticks that b cannot finish in this frame; its second tick comes from the rescan alone.
  b->ticks = 10;
  Connect(first, a);
  Connect(second, b);
  StartGraph();
  service->PlayFromBookmark(first);
  service->PlayFromBookmark(second);
  // Drops the two start entries, so the trace holds only what the frame does.
  g_trace.clear();
  Frame();
  // Scan from the end: b, then a (finishes) and the rescan ticks b again.
  EXPECT_EQ(g_trace, (Trace{"b.tick", "a.tick", "b.tick"}));
  EXPECT_EQ(b->ticked, 2);
}

// Failing sets Error and never calls Finish, yet the sequencer goes on to its child.
TEST_F(GraphTest, ErrorCountsAsFinishedAndChildrenStart) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* bad = AddNode<Failing>("bad");
  auto* next = AddNode<Instant>("next");
  Connect(bookmark, bad);
  Connect(bad, next);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  EXPECT_EQ(g_trace, (Trace{"bad", "next"}));
  EXPECT_EQ(bad->status, Status::Error);
  // A late Finish must not hide the error.
  bad->Finish();
  EXPECT_EQ(bad->status, Status::Error);
}

// Gives the condition a boolean method to call; the condition knows it only by the names "Flag"
// and "Get", so the class has to be in the type registry.
class Flag : public Component {
 public:
  bool value = false;
  bool Get() const { return value; }
};

// Plays one graph twice. With the flag true the stop node ends in Stop and its child never starts,
// which leaves the trace empty; with the flag false the stop node finishes and the child starts.
TEST_F(GraphTest, ConditionalStopEndsItsBranchAndCountsAsPlayed) {
  TypeRegistry::Get().Register<Flag>("Flag").Method("Get", &Flag::Get);
  auto* flag = Make("FlagObject")->AddComponent<Flag>();
  flag->value = true;
  auto* logic = Make("Logic")->AddComponent<LogicNode>();
  logic->variables.push_back(BooleanMethodCondition{BooleanMethodInfo{flag->gameObject(), "Flag", "Get"},
                                                    BooleanMethodCondition::TrueOrFalse::True});
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* stop = AddNode<ConditionalStop>("stop");
  stop->condition = logic;
  stop->behaviour = ConditionalStop::Behaviour::Stop;
  auto* never = AddNode<Wait>("never");
  Connect(bookmark, stop);
  Connect(stop, never);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  EXPECT_EQ(stop->status, Status::Stop);
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(service->isPlaying());
  EXPECT_TRUE(bookmark->HasFinishedPlaying());  // the stop comes before the unstarted node

  // The condition is evaluated again at each play, and the Stop status left by the first play does
  // not keep the node from running.
  flag->value = false;
  service->PlayFromBookmark(bookmark);
  EXPECT_EQ(stop->status, Status::Finish);
  EXPECT_EQ(g_trace, Trace{"never.start"});
  EXPECT_EQ(stop->info(), "Stop IF");
}

// An empty list gives the neutral value of its operation: true for the default one, false for Or.
TEST_F(GraphTest, LogicNodeWithoutConditions) {
  auto* logic = Make("Logic")->AddComponent<LogicNode>();
  EXPECT_TRUE(logic->Evaluate());
  logic->operation = LogicNode::LogicalOperation::Or;
  EXPECT_FALSE(logic->Evaluate());
}

TEST_F(GraphTest, StopIdlesRunningNodesWithoutCallingTheirSteps) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* wait = AddNode<Wait>("w");
  wait->ticks = 5;
  auto* after = AddNode<Instant>("after");
  Connect(bookmark, wait);
  Connect(wait, after);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  service->Stop();
  EXPECT_EQ(wait->status, Status::Idle);
  EXPECT_FALSE(service->isPlaying());
  // Finished later from outside: the children do not start.
  wait->Finish();
  // Two frames give the sequencer the chance to react to the late Finish. It no longer follows the
  // node, so "after" stays out of the trace.
  Frames(2);
  EXPECT_EQ(wait->status, Status::Finish);
  EXPECT_EQ(g_trace, Trace{"w.start"});
}

// The node finishes inside its execute step, so the isolation has to hold at that very moment to
// keep b from starting. The flag is off again once the call returns.
TEST_F(GraphTest, IsolatedPlayLeavesChildrenOfAnInstantNodeUnstarted) {
  auto* a = AddNode<Instant>("a");
  auto* b = AddNode<Instant>("b");
  Connect(a, b);
  StartGraph();
  service->PlayNodeIsolated(a);
  EXPECT_EQ(g_trace, Trace{"a"});
  EXPECT_FALSE(a->isolated);
}

TEST_F(GraphTest, RunningNodeIsNotRestartedByASecondPlay) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* wait = AddNode<Wait>("w");
  wait->ticks = 3;
  Connect(bookmark, wait);
  StartGraph();
  service->PlayFromBookmark(bookmark);
  Frame();
  service->PlayFromBookmark(bookmark);
  // OnExecute would set ticked back to 0, so the 1 shows that the second play left the node alone;
  // the list size shows that it was not entered twice.
  EXPECT_EQ(wait->ticked, 1);
  EXPECT_EQ(service->nodesRunning().size(), 1u);
}

TEST_F(GraphTest, BookmarkListsReachableNodesOnceAndStopsAtLoops) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* a = AddNode<Wait>("a");
  auto* b = AddNode<Wait>("b");
  auto* c = AddNode<Wait>("c");
  auto* d = AddNode<Wait>("d");
  Connect(bookmark, a);
  Connect(a, b);
  Connect(a, c);
  Connect(b, d);
  Connect(c, d);          // d reachable along two paths
  Connect(d, bookmark);   // loop back to the bookmark
  Connect(c, a);          // loop back to a node already passed
  StartGraph();
  std::vector<std::string> names;
  for (const auto& node : bookmark->childNodes()) names.push_back(node->name);
  // Depth first, in the order of connection: a, then b and its child d, then c. The children of c,
  // d and a, are already listed, and the bookmark does not list itself.
  EXPECT_EQ(names, (Trace{"a", "b", "d", "c"}));

  auto* lonely = AddNode<Bookmark>("");
  // Called directly because this bookmark was added after StartGraph. It has no children, so it
  // counts as finished at once, and its empty name is replaced by a default.
  lonely->OnInit();
  EXPECT_TRUE(lonely->childNodes().empty());
  EXPECT_TRUE(lonely->HasFinishedPlaying());
  EXPECT_EQ(lonely->name, "Bookmark");
}

TEST_F(GraphTest, DiamondOfInstantNodesRunsTheJoinTwiceAsSpecified) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* b = AddNode<Instant>("b");
  auto* c = AddNode<Instant>("c");
  auto* d = AddNode<Instant>("d");
  Connect(bookmark, b);
  Connect(bookmark, c);
  Connect(b, d);
  Connect(c, d);
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(bookmark);
  // b finishes and runs d before c starts; when c finishes, d has already ended and is run again.
  // This repeat is not taken for a cycle, so no error is logged.
  EXPECT_EQ(g_trace, (Trace{"b", "d", "c", "d"}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(GraphTest, InstantCycleIsDeferredToTheNextFrameInsteadOfRecursing) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* a = AddNode<Instant>("a");
  auto* b = AddNode<Instant>("b");
  Connect(bookmark, a);
  Connect(a, b);
  Connect(b, a);
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(bookmark);
  // b would start a again while a's own call is still going on. The sequencer logs one error and
  // puts a off to the next frame, which then runs one more lap.
  EXPECT_EQ(g_trace, (Trace{"a", "b"}));
  EXPECT_EQ(capture.Count(LogLevel::Error, "Sequencer"), 1u);
  Frame();
  EXPECT_EQ(g_trace, (Trace{"a", "b", "a", "b"}));
}

TEST_F(GraphTest, CycleThroughAZeroLengthWaitAdvancesOncePerFrame) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* a = AddNode<Instant>("a");
  auto* w = AddNode<Wait>("w");  // finishes on its first tick
  Connect(bookmark, a);
  Connect(a, w);
  Connect(w, a);
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(bookmark);
  Frames(3);
  const auto runs = std::count(g_trace.begin(), g_trace.end(), std::string("a"));
  // One run in the play call and about one in each of the three frames makes 4; the bounds allow
  // one more or one fewer.
  EXPECT_GE(runs, 3);
  EXPECT_LE(runs, 5);
  EXPECT_GE(capture.Count(LogLevel::Error, "Sequencer"), 1u);
}

TEST_F(GraphTest, RunBookmarkWaitsUntilTheScriptHasFinished) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* wait = AddNode<Wait>("w");
  wait->ticks = 2;
  Connect(bookmark, wait);
  StartGraph();
  bool done = false;
  auto* host = Make("Host")->AddComponent<SequencerService>();
  (void)host;
  // The routine takes all it needs as parameters, which are kept in the coroutine's own frame.
  // Captures would live in the temporary lambda and be gone when the routine resumes in a later
  // frame.
  service->StartRoutine([](SequencerService* s, Bookmark* b, bool* done) -> Routine {
    co_await s->RunBookmark(b);
    *done = true;
  }(service, bookmark, &done));
  EXPECT_FALSE(done);
  // The node needs two ticks; the third frame leaves room for the waiting routine to resume.
  Frames(3);
  EXPECT_TRUE(done);

  auto* empty = AddNode<Bookmark>("Empty");
  empty->OnInit();
  Routine r = service->RunBookmark(empty);
  // Nothing is left to wait for, so the first step already ends the routine.
  EXPECT_FALSE(r.MoveNext());
}

// Wait's fast-forward step finishes at once, so a node that needs 100 ticks is done inside the
// play call, without a frame.
TEST_F(GraphTest, FastForwardUsesTheFastForwardStep) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* wait = AddNode<Wait>("w");
  wait->ticks = 100;
  Connect(bookmark, wait);
  StartGraph();
  {
    ScopedFastForward fastForward;
    service->PlayFromBookmark(bookmark);
  }
  EXPECT_EQ(wait->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
}

// A finished node returns its status without executing, while a stopped one executes anew. With
// ticks at 1 it does not finish in that step and so reports Running.
TEST_F(GraphTest, ExecuteTaskRules) {
  auto* wait = AddNode<Wait>("w");
  wait->status = Status::Finish;
  EXPECT_EQ(wait->ExecuteTask(), Status::Finish);
  EXPECT_TRUE(g_trace.empty());
  wait->status = Status::Stop;
  EXPECT_EQ(wait->ExecuteTask(), Status::Running);
  EXPECT_EQ(g_trace, Trace{"w.start"});
  wait->status = Status::Idle;
  EXPECT_FLOAT_EQ(wait->elapsedTime(), 0.0f);
}

TEST(StringUtilsTest, SplitCamelCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"moveTime", "Move Time"}, {"_private_field", "private field"}, {"aB", "AB"}, {"HTTPServer", "HTTPServer"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::SplitCamelCase(in), out) << in;
}

}  // namespace
}  // namespace logic_test

#include "logic/BookmarkTouchDriver.h"
#include "movers/input/GameTouch.h"

namespace logic_test {
namespace {

// Without repeat the second tap does nothing, leaving one "a". With repeat on and the driver made
// ready again, both taps play, so the trace grows to 1 + 2 = 3 entries.
TEST_F(GraphTest, BookmarkTouchDriverPlaysOnceUnlessRepeating) {
  auto* bookmark = AddNode<Bookmark>("Start");
  auto* a = AddNode<Instant>("a");
  Connect(bookmark, a);
  StartGraph();
  auto* driver = Make("Button")->AddComponent<BookmarkTouchDriver>();
  driver->bookmarkToPlay = bookmark;
  GameTouch touch;
  driver->OnTap(touch);
  driver->OnTap(touch);
  EXPECT_EQ(g_trace, Trace{"a"});
  driver->repeat = true;
  driver->readyToPlay = true;
  driver->OnTap(touch);
  driver->OnTap(touch);
  EXPECT_EQ(g_trace, (Trace{"a", "a", "a"}));
  EXPECT_FALSE(driver->CanHandleDrag(touch));
}

}  // namespace
}  // namespace logic_test
