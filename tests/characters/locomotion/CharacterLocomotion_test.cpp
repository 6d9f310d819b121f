/*
 * Runs a creature through whole walks, frame by frame, and checks the two ways it is moved: by
 * code at a linear speed, or by an animator state whose progress drives the step. The fixture
 * links a flat face to another flat face and to stairs, and the tests queue paths, advance time in
 * fixed frames and compare state, animator parameters and root position. The expected progress
 * values follow from frame count, frame length and a speed of 0.3 steps a second. Further cases
 * cover broken links, teleports, turning on the spot and destruction in the middle of a step.
 */
#include "characters/locomotion/CharacterLocomotion.h"
#include "support/Near.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/support/CharacterFixture.h"

namespace {

using engine::test::ExpectNear;

using Anim = CharacterAnimatorUtility;
using Kind = AnimatorParameterKind;
using State = CharacterLocomotion::State;
using Link = NavEdgeLink::NavLinkType;

// Flat faces a and b three units apart, joined by hand; a stairs face climbing away from a's front edge.
// The creature runs the fixture controller "Anim/Creature": walking loops in place, and its 2 s "StairsUp"
// state carries the step notifier.
class CreatureTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    a = Flat({0, 0, 0});
    b = Flat({3, 0, 0});
    stairs = faces.emplace_back(std::make_unique<NavFace>()).get();
    // Turned about y so that its low edge lies on a's front edge.
    stairs->UpdatePositionAndRotation({0, 0.5f, 1.0f}, Quaternion::Euler(0, 180, 0));
    stairs->SetupAsStairs();
    nav->RegisterNavFace(stairs);
    GameObject* body = Make("Creature");
    animator = body->AddComponent<Animator>();
    animator->runtimeAnimatorController = Assets::Load<RuntimeAnimatorController>("Anim/Creature");
    loco = body->AddComponent<CharacterLocomotion>();
    loco->characterAnimator = animator;
    // The faces and the creature are in place before this frame, and the links are made by hand
    // after it. A failed ASSERT here also keeps the test body from running on a half-built scene.
    Frame();
    ASSERT_NE(HandLink(*nav, a->edges[kRight], b->edges[kLeft]), nullptr);
    ASSERT_NE(HandLink(*nav, a->edges[kFront], stairs->edges[0], Link::Stairs), nullptr);
  }
  PathStep ToB() const { return {a->edges[kRight], b->edges[kLeft]}; }
  PathStep ToStairs() const { return {a->edges[kFront], stairs->edges[0]}; }
  Vector3 Position() const { return loco->transform()->position(); }

  NavFace *a, *b, *stairs;
  CharacterLocomotion* loco = nullptr;
};

TEST_F(CreatureTest, AFlatStepIsMovedByCodeAtTheLinearSpeed) {
  ExpectNear(Position(), a->worldPosition, 1e-3f);
  loco->QueuePath({ToB()});
  EXPECT_EQ(loco->state(), State::ProceduralMovement);
  EXPECT_TRUE(animator->GetBool("walk"));
  Frames(6, 0.25f);
  // Six frames of 0.25 s are 1.5 s, and 1.5 * 0.3 = 0.45, still in the first half.
  EXPECT_NEAR(loco->currentStep().progress, 0.45f, 1e-4f);
  ExpectNear(Position(), loco->currentStep().GetCurrentWorldPosition(), 1e-3f);
  Frames(6, 0.25f);  // 3 s: 0.9, still walking
  EXPECT_TRUE(loco->isMoving());
  EXPECT_EQ(loco->currentFace(), b);
  Frames(2, 0.25f);  // past 1 / 0.3 s
  EXPECT_FALSE(loco->isMoving());
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(loco->stepParams().idle);
  ExpectNear(Position(), b->worldPosition, 1e-3f);
  EXPECT_TRUE(loco->currentPath().empty());
}

TEST_F(CreatureTest, TheIdleTimerCountsOnlyWhileStandingAndRestartsWhenAWalkEnds) {
  const float before = loco->timeInIdleState();
  Frames(4, 0.25f);
  const float held = loco->timeInIdleState();
  EXPECT_NEAR(held, before + 1.0f, 1e-4f);
  loco->QueuePath({ToB()});
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(loco->timeInIdleState(), held);
  Frames(12, 0.25f);  // the step of 1 / 0.3 s ends on the way
  ASSERT_FALSE(loco->isMoving());
  const float sinceStop = loco->timeInIdleState();
  // The step ends after about 3.33 s of the 4 s walked, so well under a second of standing has
  // passed. A timer that carried on from held would already be at a second or more.
  EXPECT_LT(sinceStop, 0.9f);
  Frames(2, 0.25f);
  EXPECT_NEAR(loco->timeInIdleState(), sinceStop + 0.5f, 1e-4f);
}

TEST_F(CreatureTest, AStepOntoStairsIsDrivenByTheAnimationAndEndsWithItsState) {
  loco->QueuePath({ToStairs()});
  EXPECT_EQ(loco->state(), State::AnimatorMovement);
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(loco->stepParams().destStairs);
  EXPECT_TRUE(loco->stepParams().upwards);
  Frames(2, 0.25f);
  EXPECT_EQ(animator->currentStateName(), "StairsUp");
  // Progress follows the 2 s state and not the linear speed: 0.5 s of 2 s is 0.25, where movement
  // by code would give 0.15.
  EXPECT_NEAR(loco->currentStep().progress, 0.25f, 1e-4f);
  Frames(4, 0.25f);  // 0.75: standing on the stairs, the root still at the step's start
  EXPECT_EQ(loco->currentFace(), stairs);
  ExpectNear(Position(), a->worldPosition, 1e-3f);
  // Halfway primed the animator for stopping there.
  EXPECT_EQ(loco->nextStep().end.face, stairs);
  // The parameters already describe the coming stop while the step itself is still running, so
  // idle and isMoving() are both true here.
  EXPECT_TRUE(loco->stepParams().idle);
  EXPECT_TRUE(loco->isMoving());
  // 2.25 s in all, past the 2 s of the state; only now does the root move from a to the stairs.
  Frames(3, 0.25f);  // the state ends: the step ends with it
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(loco->isMoving());
  ExpectNear(Position(), stairs->worldPosition, 1e-3f);
}

TEST_F(CreatureTest, TheWolfWalksStairsByCodeWithWalkSet) {
  CharacterRoles::isWolf = +[](const BaseCharacterLocomotion&) { return true; };
  loco->QueuePath({ToStairs()});
  EXPECT_EQ(loco->state(), State::ProceduralMovement);
  EXPECT_TRUE(animator->GetBool("walk"));
  Frames(4, 0.25f);
  // One second at 0.3 a second, the pace of a flat step, where the animation would have reached
  // 0.5.
  EXPECT_NEAR(loco->currentStep().progress, 0.3f, 1e-4f);
  EXPECT_NE(animator->currentStateName(), "StairsUp");
}

TEST_F(CreatureTest, ALinkGoneInTheFirstHalfSendsItBackWithTheResetTrigger) {
  loco->QueuePath({ToB()});
  Frame(0.25f);
  CutLinks(*nav, a->edges[kRight]);
  // Clears the writes made when the walk began, so that the count below holds only what the break
  // itself causes.
  animator->ClearWrites();
  Frame(0.25f);
  EXPECT_EQ(loco->state(), State::Idle);
  EXPECT_EQ(loco->currentFace(), a);
  EXPECT_EQ(Writes(Anim::reset, Kind::Trigger), 1);
  Frame(0.25f);
  ExpectNear(Position(), a->worldPosition, 1e-3f);
}

TEST_F(CreatureTest, DoorStepsAreNeverBrokenAndTheirDoorHalvesGoAtHalfSpeed) {
  // The step in progress made a door-entering one by hand.
  loco->QueuePath({ToB()});
  // Only the type changes; faces and edges stay those of the flat step, so no door is needed.
  loco->currentStep().locoStepType = LocoStep::LocoStepType::EndAtEdge;
  CutLinks(*nav, a->edges[kRight]);
  Frames(7, 0.25f);
  EXPECT_TRUE(loco->isMoving());
  // The pace is taken from the progress before each frame: after six frames it is 0.45, so the
  // seventh still adds a full 0.075 and ends at 0.525. The next adds half of that, 0.0375, which
  // makes 0.5625.
  EXPECT_NEAR(loco->currentStep().progress, 0.525f, 1e-4f);
  Frame(0.25f);  // on the door half
  EXPECT_NEAR(loco->currentStep().progress, 0.5625f, 1e-4f);
}

TEST_F(CreatureTest, StopRequestsThatTrimThePathAndOrientationTeleportsDoNothing) {
  loco->QueuePath({ToB(), {b->edges[kLeft], a->edges[kRight]}});
  loco->RemovePathStepsNotInProgress();
  // The count includes the step in progress, so 2 means that nothing was trimmed.
  EXPECT_EQ(loco->pathStepsRemaining(), 2);
  // This is the overload that takes an orientation; the one that takes a Transform does move the
  // creature, as the next test shows.
  loco->Teleport(b, Quaternion::identity);
  EXPECT_EQ(loco->currentStep().end.face, b);
  EXPECT_EQ(loco->currentStep().start.face, a);
  EXPECT_FALSE(loco->FutureStepDestinationIsDoor());
}

TEST_F(CreatureTest, TeleportsPickTheEdgeFacingTheTransformAndIgnoreNoFace) {
  Transform* facing = Make("Facing")->transform();
  // Looking along +x, which makes the right edge of b the one it faces.
  facing->SetRotation(Quaternion::LookRotation(Vector3::right, Vector3::up));
  loco->Teleport(b, facing);
  EXPECT_EQ(loco->currentStep().start.edge, b->edges[kRight]);
  ExpectNear(Position(), b->worldPosition, 1e-3f);
  ExpectNear(loco->transform()->forward(), Vector3::right, 1e-3f);
  loco->Teleport(nullptr, facing);
  loco->TeleportToEdge(nullptr, nullptr, nullptr);
  EXPECT_EQ(loco->currentFace(), b);

  loco->TeleportToEdge(a, a->edges[kBack], nullptr);
  // The step starts at the given edge with no progress, so the creature stands on the edge and not
  // at the face's centre.
  ExpectNear(Position(), a->edges[kBack]->worldPosition, 1e-3f);
  EXPECT_EQ(loco->currentStep().locoStepType, LocoStep::LocoStepType::StartAtEdge);
  EXPECT_EQ(loco->currentStep().end.edge, a->edges[0]);  // no facing transform: the first edge
  EXPECT_TRUE(loco->currentPath().empty());
}

TEST_F(CreatureTest, StandingItTurnsTowardTheLastFaceDirectionAndIgnoresItWhileMoving) {
  loco->Teleport(a, static_cast<Transform*>(nullptr));
  Frame(0.1f);
  const Vector3 before = loco->transform()->forward();
  // The cross product with up is at right angles to the current heading, far enough that one frame
  // cannot complete the turn.
  const Vector3 wanted = Vector3::Cross(Vector3::up, before);  // a quarter turn away
  loco->SetFaceDirection(wanted);
  Frame(0.1f);
  // The turn goes at a constant rate in radians a second, so one frame of 0.1 s covers a tenth of
  // faceRotateSpeed.
  EXPECT_NEAR(Vector3::Angle(before, loco->transform()->forward()) * Mathf::Deg2Rad, loco->faceRotateSpeed * 0.1f,
              0.01f);
  Frames(10, 0.1f);
  ExpectNear(loco->transform()->forward(), wanted, 1e-3f);

  loco->QueuePath({ToB()});
  loco->SetFaceDirection(-wanted);
  // Two seconds bring the step to about 0.6, so it is still moving when its heading is checked:
  // along the walk toward +x, not along -wanted.
  Frames(20, 0.1f);
  EXPECT_GT(Vector3::Dot(loco->transform()->forward(), Vector3::right), 0.99f);
}

TEST_F(CreatureTest, DestroyedMidStepTheAnimatorCallsItNoMore) {
  loco->QueuePath({ToStairs()});
  Frame(0.25f);
  DestroyImmediate(loco);
  // The object is gone, so the pointer is cleared to keep helpers such as Position() from using
  // it.
  loco = nullptr;
  Frames(12, 0.25f);  // the stairs state ends (and, its parameters left set, starts again)
  int stairsEntries = 0;
  for (const std::string& state : animator->enteredStates()) stairsEntries += state == "StairsUp" ? 1 : 0;
  // A second entry proves that the first stairs state ran to its end after the locomotion was
  // destroyed, which is the moment its notifier would have called it.
  EXPECT_GE(stairsEntries, 2);
}

}  // namespace
