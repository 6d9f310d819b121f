/*
 * Plays animation nodes against a door with a legacy Animation and a character with an Animator.
 * PlayAnimation picks its target's component, starts the clip or state at a given time, and ends
 * when the end is reached or can no longer be reached. Some tests go through the service, which
 * also runs the nodes connected behind; others call BeginExecute directly to look at one node
 * alone. The clip is linear, so the door's angle tells which clip time was posed last.
 */
#include <memory>

#include "engine/content/Assets.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/general/PlayAnimation.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

// A door below the target whose leaf turns from 0 to 100 degrees over a two-second clip.
class AnimationNodesTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    swing.name = "Swing";
    // The slope is 50 degrees per second: 1.5 s of clip gives 75 degrees and the full 2 s give
    // 100.
    swing.SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 100.0f));
    target = Make("Target");
    door = Make("Door", target);
    animation = door->AddComponent<Animation>();
    // With automatic play off, the door moves only when a node or a test starts the animation.
    animation->playAutomatically = false;
  }
  // Aims the node at the parent object while the Animation sits on the door below it, so the node
  // has to search the children. The clip is borrowed from the fixture, not copied.
  PlayAnimation* Node(float startTime, float endTime) {
    auto* node = AddNode<PlayAnimation>("play");
    node->targetObject = target;
    node->useLegacyAnimation = true;
    node->clip = &swing;
    node->startTime = startTime;
    node->endTime = endTime;
    return node;
  }
  float Angle() const { return door->transform()->localEulerAngles().y; }
  AnimationState* State() { return animation->GetState("Swing"); }

  AnimationClip swing;
  GameObject* target = nullptr;
  GameObject* door = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationNodesTest, TheLegacyPathPlaysFromStartToEndAndStopsThere) {
  PlayAnimation* node = Node(0.5f, 1.5f);
  StartGraph();
  service->PlayFromNode(node);
  EXPECT_EQ(node->status, Status::Running);
  EXPECT_EQ(animation->clip.get(), &swing);
  EXPECT_FLOAT_EQ(State()->time, 0.5f);
  Frames(30, 1.0f / 30.0f);  // one second
  EXPECT_EQ(node->status, Status::Running);
  // These frames carry the clock to 1.1 s after the start. Running on unchecked, the clip would
  // stand at 1.6 s and the door at 80 degrees, so the 75 checked below shows that the pose was set
  // back to the end.
  Frames(3, 1.0f / 30.0f);
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_NEAR(Angle(), 75.0f, 1e-3f);  // set to the end time exactly
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationNodesTest, DurationTimingAndReverseSetTheStateSpeed) {
  struct Row {
    PlayAnimation::Timings timing;
    float speed, duration;
    bool reverse;
    float expected;
  };
  // In Duration timing the speed is the played length divided by the duration: (1.5 - 0.5) / 4 =
  // 0.25. A duration of 0 would divide by zero, so it falls back to 1. Reverse flips the sign of
  // the result.
  const Row rows[] = {
      {PlayAnimation::Timings::Speed, 2.0f, 1.0f, false, 2.0f},
      {PlayAnimation::Timings::Speed, 2.0f, 1.0f, true, -2.0f},
      {PlayAnimation::Timings::Duration, 1.0f, 4.0f, false, 0.25f},  // one second of clip over four
      {PlayAnimation::Timings::Duration, 1.0f, 0.0f, false, 1.0f},   // no duration: speed 1, not infinity
  };
  StartGraph();
  for (const Row& row : rows) {
    PlayAnimation* node = Node(0.5f, 1.5f);
    // The node is added after StartGraph, so the test initialises it by hand. The timing fields
    // are set after this call, which means BeginExecute has to read them when the node starts.
    node->OnInit();
    node->timing = row.timing;
    node->speed = row.speed;
    node->duration = row.duration;
    node->reverse = row.reverse;
    node->BeginExecute();
    EXPECT_FLOAT_EQ(State()->speed, row.expected);
  }
}

TEST_F(AnimationNodesTest, AStateThatCannotReachItsEndIsTakenThereInsteadOfWaitedOn) {
  struct Row {
    const char* name;
    WrapMode wrap;
    float speed;
  };
  // Standing still, or running away from the end in a mode that never stops by itself.
  for (const Row& row : {Row{"still", WrapMode::Once, 0.0f}, Row{"backwards in a loop", WrapMode::Loop, -1.0f},
                         Row{"held past the start", WrapMode::ClampForever, -1.0f}}) {
    swing.wrapMode = row.wrap;
    PlayAnimation* node = Node(0.5f, 1.5f);
    StartGraph();
    node->speed = row.speed;
    service->PlayFromNode(node);
    // Three frames are 0.05 s, far less than the one second of clip between start and end, so a
    // Finish here can only come from giving up the wait.
    Frames(3);
    EXPECT_EQ(node->status, Status::Finish) << row.name;
    EXPECT_NEAR(Angle(), 75.0f, 1e-3f) << row.name;
  }
}

TEST_F(AnimationNodesTest, FastForwardPosesTheEndAtOnce) {
  PlayAnimation* node = Node(0.0f, 2.0f);
  StartGraph();
  {
    ScopedFastForward fastForward;
    // No service and no frame is involved: the end pose must be in place when this call returns.
    node->BeginExecute();
  }
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_NEAR(Angle(), 100.0f, 1e-3f);
  EXPECT_EQ(animation->clip.get(), &swing);
}

TEST_F(AnimationNodesTest, NothingToAnimateOrNoClipEndsInErrorAndTheScriptGoesOn) {
  LogCapture log;
  auto* start = AddNode<Bookmark>("Start");
  PlayAnimation* nothing = AddNode<PlayAnimation>("nothing");
  // This object has neither an Animation nor an Animator, on itself or below it, so canAnimate is
  // already false once the graph has started.
  nothing->targetObject = Make("Empty");
  nothing->useLegacyAnimation = true;
  nothing->clip = &swing;
  PlayAnimation* noClip = Node(0.0f, 1.0f);
  noClip->clip = nullptr;
  Connect(start, nothing);
  Connect(nothing, noClip);
  Connect(noClip, AddNode<Instant>("after"));
  StartGraph();
  EXPECT_FALSE(nothing->canAnimate);
  service->PlayFromBookmark(start);
  EXPECT_EQ(nothing->status, Status::Error);
  EXPECT_EQ(noClip->status, Status::Error);
  // Both failing nodes stand before this one in the chain, so the single entry proves that an
  // Error hands control on just as a Finish does.
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_EQ(log.Count(LogLevel::Error, "PlayAnimation has nothing to animate"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "PlayAnimation has no clip"), 1u);
  // The label depends on the clip alone; that the node has failed does not show in it.
  EXPECT_EQ(nothing->info(), "Animation\nSwing");
  EXPECT_EQ(noClip->info(), "Animation\nNONE");
}

TEST_F(AnimationNodesTest, TheAnimatorPathPlaysTheStateOnceThrough) {
  auto controller = std::make_unique<AnimatorController>();
  controller->parameters = {AnimatorParameter{"customToIdle", AnimatorParameterKind::Bool}};
  controller->states = {AnimatorStateData{"Idle", "Idle", 1.0f, true, 1.0f, {}},
                        AnimatorStateData{"Bow", "Bow", 1.0f, false, 1.0f, {}}};
  // Ownership moves into Assets, and the pointer kept here is only borrowed. The cast is needed
  // because Add does not return the controller's own type.
  auto* asset = static_cast<AnimatorController*>(Assets::Add("Anim/Bowing", std::move(controller)));
  GameObject* character = Make("Character");
  auto* animator = Make("Body", character)->AddComponent<Animator>();
  animator->SetController(asset);
  auto* node = AddNode<PlayAnimation>("bow");
  node->targetObject = character;
  node->clip = &swing;  // two seconds: a start of 0.5 s is a quarter through
  node->startTime = 0.5f;
  node->animationName = "Bow";
  node->moveToIdleOnCompletion = false;
  StartGraph();
  service->PlayFromNode(node);
  EXPECT_EQ(animator->currentStateName(), "Bow");
  EXPECT_FALSE(animator->GetBool("customToIdle"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);
  // The state starts a quarter of the way through. The rest must take more than these 0.5 s but be
  // over after 50 frames, 0.833 s.
  Frames(30);
  EXPECT_EQ(node->status, Status::Running);
  Frames(20);
  EXPECT_EQ(node->status, Status::Finish);

  // A state that does not advance is not waited on.
  auto* frozen = AddNode<PlayAnimation>("frozen");
  frozen->targetObject = character;
  frozen->clip = &swing;
  frozen->animationName = "Bow";
  frozen->OnInit();
  // At speed 0 the normalized time stands still, so a node waiting for the state's end would stay
  // Running forever.
  animator->speed = 0.0f;
  service->PlayFromNode(frozen);
  Frames(2);
  EXPECT_EQ(frozen->status, Status::Finish);
}

TEST_F(AnimationNodesTest, SetDefaultClipMakesTheClipTheDefaultOrErrsWithoutOne) {
  auto* node = AddNode<SetDefaultAnimationClip>("default");
  node->animationComponent = animation;
  node->animationClip = &swing;
  StartGraph();
  node->BeginExecute();
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_EQ(animation->clip.get(), &swing);
  // Play() without a name uses the default clip, so its success confirms that the clip is usable
  // and not just assigned.
  EXPECT_TRUE(animation->Play());

  LogCapture log;
  auto* missing = AddNode<SetDefaultAnimationClip>("missing");
  missing->animationComponent = animation;
  missing->BeginExecute();
  EXPECT_EQ(missing->status, Status::Error);
  EXPECT_EQ(log.Count(LogLevel::Error, "SetDefaultAnimationClip has no clip"), 1u);
  EXPECT_EQ(missing->info(), "SetDefaultClip");
}

}  // namespace
}  // namespace logic_test
