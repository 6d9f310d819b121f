/*
 * Runs tween nodes inside a small script and checks that they hold the sequencer until their
 * motion ends, then let it go on. Chain links a start bookmark, the tween under test and an
 * Instant node, whose name in g_trace shows that the script got past the tween. A test fills in
 * the node's settings, calls StartGraph and plays from the bookmark. The TweenService made in
 * SetUp carries out the motions on the shared target.
 */
#include "logic/tweens/MoverTweens.h"
#include "support/ScopedFastForward.h"

#include "core/ContentTypes.h"
#include "logic/GraphBuilder.h"
#include "logic/tweens/TweenAction.h"
#include "logic/tweens/TweenService.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class TweenNodesTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    RegisterContentTypes();
    tweens = Make("Tweens")->AddComponent<TweenService>();
    target = Make("Block")->transform();
    start = AddNode<Bookmark>("Start");
  }
  template <class T>
  T* Chain() {
    // Call this before StartGraph, so that the node and its links are in place when the graph
    // starts.
    T* node = AddNode<T>("tween");
    Connect(start, node);
    Connect(node, AddNode<Instant>("after"));
    return node;
  }
  TweenParameters Parameters(float duration = 0.5f) {
    TweenParameters parameters;
    parameters.target = target;
    parameters.duration = duration;
    return parameters;
  }

  TweenService* tweens = nullptr;
  Transform* target = nullptr;
  Bookmark* start = nullptr;
};

TEST_F(TweenNodesTest, AMoveTweenRunsUntilTheTargetArrives) {
  auto* move = Chain<MoveTween>();
  move->tweenParameters = Parameters();
  move->toPosition = Vector3(0, 3, 0);
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(move->status, Status::Running);
  // Two frames of 0.25 s add up to the default duration of 0.5 s.
  Frames(2, 0.25f);
  EXPECT_EQ(move->status, Status::Finish);
  // The tween has finished, and one more frame gives the sequencer its turn to run the node behind
  // it.
  Frame();
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_LT((target->position() - Vector3(0, 3, 0)).magnitude(), 1e-4f);
  EXPECT_EQ(move->info(), "MoveTween\nBlock");
}

TEST_F(TweenNodesTest, ARotateAngleAxisTweenTurnsAboutTheAxisInItsToSetting) {
  auto* rotate = Chain<RotateTween>();
  rotate->tweenParameters = Parameters();
  rotate->rotateType = RotateTween::RotateType::RotateAngleAxis;
  rotate->angle = 90.0f;
  // With RotateAngleAxis, this vector is the axis and the amount of turn comes from angle alone.
  rotate->to = Vector3(0, 1, 0);
  StartGraph();
  service->PlayFromBookmark(start);
  Frames(2, 0.25f);
  EXPECT_LT(Quaternion::Angle(target->localRotation(), Quaternion::AngleAxis(90.0f, Vector3::up)), 0.1f);
}

TEST_F(TweenNodesTest, FastForwardLeavesEveryMotionAtItsEndBeforeTheStepReturns) {
  auto* scale = Chain<ScaleTween>();
  scale->tweenParameters = Parameters(3.0f);
  scale->scaleType = ScaleTween::ScaleType::ScaleFromTo;
  scale->from = Vector3::one;
  scale->to = Vector3(2, 2, 2);
  StartGraph();
  ScopedFastForward fastForward;
  service->PlayFromBookmark(start);
  // No frame has run since the play call, so the whole three-second motion must have been
  // completed inside it.
  EXPECT_EQ(scale->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
  EXPECT_LT((target->localScale() - Vector3(2, 2, 2)).magnitude(), 1e-4f);
}

TEST_F(TweenNodesTest, BadSettingsEndInErrorAndTheScriptGoesOn) {
  struct Case {
    const char* what;
    int moveType;
    bool withTarget;
  };
  // The last case picks a move type that needs an end transform and leaves that transform unset.
  for (const Case& c : {Case{"type outside the list", 7, true}, Case{"no target", 0, false},
                        Case{"no end transform", 2, true}}) {
    SCOPED_TRACE(c.what);
    g_trace.clear();
    // The bookmark is reused, so the previous case's nodes and links are dropped first; otherwise
    // the old chain would still hang from it.
    sequencer->nodes.clear();
    sequencer->nodes.emplace_back(start);
    start->outputs.clear();
    auto* move = Chain<MoveTween>();
    move->tweenParameters = Parameters();
    if (!c.withTarget) move->tweenParameters.target = nullptr;
    move->moveType = static_cast<MoveTween::MoveType>(c.moveType);
    StartGraph();
    // The bookmark has new outputs in each pass, so it is initialised again by hand before
    // playing.
    start->OnInit();
    service->PlayFromBookmark(start);
    EXPECT_EQ(move->status, Status::Error);
    // Unlike after a normal finish, no frame is needed here: the node fails at once and the
    // sequencer reaches the next node within the same play call.
    EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  }
}

TEST_F(TweenNodesTest, ATweenActionCallsAServiceRoutineFromItsStoredCall) {
  auto* action = Chain<TweenAction>();
  action->targetObject = tweens->gameObject();
  MethodSerializer& call = action->methodSerializer;
  call.methodName = "MoveTo";
  call.methodParams.resize(3);
  call.methodParams[0].typeFullname = "TweenParameters";
  call.methodParams[0].tweenParameters = Parameters();
  call.methodParams[1].typeFullname = "Vector3";
  call.methodParams[1].vector3Value = Vector3(2, 0, 0);
  // Only the type is named for the third argument, so its value stays at the default.
  call.methodParams[2].typeFullname = "bool";
  LogCapture capture;
  StartGraph();
  // The test stored just an object and a method name; the component that owns the method has been
  // found from these.
  EXPECT_EQ(call.component.get(), tweens);
  service->PlayFromBookmark(start);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  EXPECT_EQ(action->status, Status::Running);
  Frames(2, 0.25f);
  EXPECT_EQ(action->status, Status::Finish);
  EXPECT_LT((target->position() - Vector3(2, 0, 0)).magnitude(), 1e-4f);
  EXPECT_EQ(action->info(), "tween");
}

}  // namespace
}  // namespace logic_test
