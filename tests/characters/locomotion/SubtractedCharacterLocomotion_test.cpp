/*
 * Walks a character over three flat faces and checks what a step does to its face, position,
 * animator parameters and idle timer. QueuePath fills the path, each frame advances the current
 * step by moveSpeed times the frame time, the standing face changes at halfway, and ProgressPath
 * moves on to the next step or stops. The level must be built in order: navigation, characters,
 * then faces. In a walk begun by Start, the first frame only lets the animator set the speed, and
 * each further 0.1 s frame adds 0.2 to the progress.
 */
#include <cmath>
#include <functional>

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/support/CharacterFixture.h"
#include "support/Near.h"

namespace {

using engine::test::ExpectNear;

using Anim = CharacterAnimatorUtility;
using Kind = AnimatorParameterKind;
using F = NavFace::NavFaceType;

// Looking down the view (1, -1, 1): a's right edge meets b only on screen, b sits five units away in the
// world; c touches b. The walker starts on a, with the fixture animator (steps of 0.5 s). `others` makes
// the fixture's other characters before the first face: navigation collects the characters when it
// initialises.
struct WalkLevel {
  // Works out to (4, -3, 3): the spot right of a at (1, 0, 0), pushed three view vectors deeper.
  // The push is along the line of sight, so on screen b still touches a's right edge.
  static inline const Vector3 kB = Vector3(1, 0, 0) + Vector3(1, -1, 1) * 3.0f;

  void Build(TestWorld& world, const std::function<void()>& others = nullptr) {
    world.UseIsometricCamera();
    world.AddNav();
    walker = world.AddWalker("Walker", {0, 0, 0}, true);
    if (others) others();
    a = world.Flat({0, 0, 0});
    b = world.Flat(kB);
    c = world.Flat(b->worldPosition + Vector3(1, 0, 0));
    world.Frame();
    ASSERT_NE(world.nav->GetLink(a->edges[kRight], b->edges[kLeft]), nullptr);
    ASSERT_NE(world.nav->GetLink(b->edges[kRight], c->edges[kLeft]), nullptr);
  }

  NavFace *a = nullptr, *b = nullptr, *c = nullptr;
  SubtractedCharacterLocomotion* walker = nullptr;
};

class WalkTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    level.Build(world);
  }
  // Queues and runs the first frame, in which the animator enters the step state and sets the speed.
  void Start(NavFace* to) {
    walker->QueuePath(PathOf(walker->GetDestination(), to));
    Frame(0.1f);
    // A speed of 2 is one step per 0.5 s. Progress is still 0 here, because the speed arrives too
    // late in this frame to move the walker.
    ASSERT_FLOAT_EQ(walker->moveSpeed, 2.0f);
  }
  // Pixels on screen, depth dropped.
  Vector3 Screen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y, 0.0f};
  }
  Vector3 Position() const { return walker->transform()->position(); }

  WalkLevel level;
  // References into level, so the tests can use short names and still see the pointers that Build
  // fills in later.
  NavFace*& a = level.a;
  NavFace*& b = level.b;
  NavFace*& c = level.c;
  SubtractedCharacterLocomotion*& walker = level.walker;
};

TEST_F(WalkTest, CrossesAnImpossibleLinkSwitchingFaceAtHalfwayWithoutAJumpOnScreen) {
  ExpectNear(Position(), a->worldPosition, 1e-3f);
  Start(b);
  std::vector<Vector3> screen;
  std::vector<NavFace*> standing;
  for (int i = 0; i < 4; ++i) {
    Frame(0.1f);  // 0.2, 0.4, 0.6, 0.8
    screen.push_back(Screen(Position()));
    standing.push_back(walker->currentFace());
  }
  // Halfway falls between 0.4 and 0.6, so the first two frames still report a and the last two
  // report b.
  EXPECT_EQ(standing, (std::vector<NavFace*>{a, a, b, b}));
  // Each frame moves the same distance on screen; across halfway the world position jumps five units
  // along the line of sight, which the screen does not show.
  const float stride = Vector3::Distance(screen[0], screen[1]);
  // Guards the loop below: a walker that does not move at all would also have equal strides.
  EXPECT_GT(stride, 1.0f);
  for (std::size_t i = 1; i + 1 < screen.size(); ++i)
    EXPECT_NEAR(Vector3::Distance(screen[i], screen[i + 1]), stride, stride * 0.05f) << i;

  Frames(3, 0.1f);
  EXPECT_FALSE(walker->isMoving());
  EXPECT_EQ(walker->currentFace(), b);
  // Once stopped, the walker is not exactly at the face centre: it is shifted along the view by
  // the depth offset of b.
  ExpectNear(Position(), b->worldPosition + CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
                                                CharacterLocomotionUtil::CalculateDepthOffsetOfFace(b, true, nullptr)), 1e-3f);
}

TEST_F(WalkTest, ExcessProgressCarriesIntoTheNextStepAndTheLastStepEndsAtTheCentre) {
  Start(c);
  Frames(4, 0.1f);  // 0.8 through the step onto b
  // Adds 0.3 to 0.8, which ends the first step with 0.1 left over; that remainder must start the
  // step onto c, or time would be lost at the change of step.
  Frame(0.15f);     // 1.1
  EXPECT_EQ(walker->currentStep().start.face, b);
  EXPECT_EQ(walker->currentStep().end.face, c);
  EXPECT_NEAR(walker->currentStep().progress, 0.1f, 1e-4f);
  // More than enough for the remaining 0.9. With no step to carry into, the excess is dropped and
  // progress is held at 1.
  Frames(10, 0.1f);
  EXPECT_EQ(walker->state(), SubtractedCharacterLocomotion::State::Idle);
  EXPECT_FLOAT_EQ(walker->currentStep().progress, 1.0f);
  EXPECT_EQ(walker->currentFace(), c);
  EXPECT_TRUE(walker->currentPath().empty());
  ExpectNear(walker->currentStep().GetCurrentWorldPosition(), c->worldPosition, 1e-5f);
}

TEST_F(WalkTest, ALinkGoneBeforeHalfwaySendsItBackToItsStartFaceWithTheResetTrigger) {
  Start(b);
  Frame(0.1f);  // 0.2
  // A mover carries b away; navigation relinks.
  b->UpdatePositionAndRotation({10, 5, 0}, Quaternion::identity);
  // After the move b no longer meets a's right edge on screen, so the relink drops the link the
  // walker is using. The step has reached only 0.2, which still allows a return to a.
  b->dirty = true;
  nav->UpdateFaceCameraPositionAndEdgeVectors();
  nav->Reconfigure();
  animator->ClearWrites();
  Frame(0.1f);
  EXPECT_FALSE(walker->isMoving());
  EXPECT_EQ(walker->currentFace(), a);
  EXPECT_FLOAT_EQ(walker->currentStep().progress, 0.0f);
  ExpectNear(Position(), a->worldPosition, 1e-3f);
  EXPECT_EQ(Writes(Anim::reset, Kind::Trigger), 1);
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(walker->stepParams().idle);
  EXPECT_EQ(animator->currentStateName(), "Stumble");
  EXPECT_TRUE(walker->currentPath().empty());
}

TEST_F(WalkTest, PastHalfwayAVanishedLinkNoLongerMatters) {
  Start(b);
  Frames(3, 0.1f);  // 0.6
  // Cuts the link at 0.6, when the walker already stands on b and has no need of the way back.
  CutLinks(*nav, a->edges[kRight]);
  Frames(3, 0.1f);
  EXPECT_EQ(walker->currentFace(), b);
  EXPECT_EQ(Writes(Anim::reset, Kind::Trigger), 0);
}

TEST_F(WalkTest, StepParametersAreWrittenAtEachStartAtHalfwayAndWhenStopping) {
  animator->ClearWrites();
  walker->QueuePath(PathOf(a, c));
  // Onto b: flat to flat, walked. The jump between the linked edges is not a climb.
  EXPECT_EQ(walker->stepParams(), LocoStepAnimParams(F::Flat, F::Flat, false, true));
  EXPECT_TRUE(animator->GetBool("walk"));
  Frame(0.1f);
  animator->ClearWrites();
  // Progress goes from 0 to 0.6, and the one crossing of halfway writes each parameter once, not
  // once per frame.
  Frames(3, 0.1f);  // past halfway: primed for the step onto c
  EXPECT_EQ(walker->nextStep().start.face, b);
  EXPECT_EQ(walker->nextStep().end.face, c);
  EXPECT_EQ(Writes(Anim::walk, Kind::Bool), 1);
  EXPECT_EQ(Writes(Anim::destFlat, Kind::Bool), 1);
  // From 0.6 these frames add 1.6, which passes 2.0, the end of the second step. Of the four
  // parameters only the third differs from those of the walk.
  Frames(8, 0.1f);  // past halfway of the last step, then stopped
  EXPECT_EQ(walker->stepParams(), LocoStepAnimParams(F::Flat, F::Flat, true, true));
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(animator->GetBool("idle"));
}

TEST_F(WalkTest, QueuingWhileWalkingFinishesTheStepInProgressFirst) {
  Start(b);
  Frames(3, 0.1f);  // 0.6 onto b
  // An empty path does not halt the walker in the middle of a step: the step in progress stays as
  // the only entry.
  walker->QueuePath({});
  EXPECT_EQ(walker->currentPath().size(), 1u);
  animator->ClearWrites();
  walker->QueuePath(PathOf(b, c));
  EXPECT_EQ(walker->currentStep().end.face, b);
  EXPECT_NEAR(walker->currentStep().progress, 0.6f, 1e-4f);
  EXPECT_EQ(walker->currentPath().size(), 2u);
  // Already past halfway: the animator hears of the new next step at once.
  EXPECT_EQ(walker->nextStep().end.face, c);
  EXPECT_EQ(Writes(Anim::idle, Kind::Trigger), 1);
  EXPECT_EQ(Writes(Anim::walk, Kind::Bool), 1);
  Frames(12, 0.1f);
  EXPECT_EQ(walker->currentFace(), c);
}

TEST_F(WalkTest, TheIdleTimerCountsOnlyWhileStandingAndRestartsWhenAWalkEnds) {
  const float before = walker->timeInIdleState();
  Frames(10, 0.1f);
  const float held = walker->timeInIdleState();
  EXPECT_NEAR(held, before + 1.0f, 1e-4f);
  Start(b);
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(walker->timeInIdleState(), held);
  Frames(6, 0.1f);  // the half-second step ends on the way
  ASSERT_FALSE(walker->isMoving());
  const float sinceStop = walker->timeInIdleState();
  // The step ends in the third of the six frames, so about 0.3 s of standing remain. A timer that
  // did not restart would read more than 1 s.
  EXPECT_LT(sinceStop, 0.35f);
  Frames(2, 0.1f);
  EXPECT_NEAR(walker->timeInIdleState(), sinceStop + 0.2f, 1e-4f);
}

TEST_F(WalkTest, TrimmingThePathNeverCutsTheStepInProgress) {
  Start(b);
  // With a single step queued, this has nothing to remove; the two calls below then leave the path
  // empty while the current step keeps its own start and end.
  walker->RemovePathStepsNotInProgress();
  walker->RemoveLastPathStep();  // the step in progress goes; it still ends where it was going
  walker->RemoveLastPathStep();  // nothing left to drop
  EXPECT_TRUE(walker->currentPath().empty());
  Frames(6, 0.1f);
  EXPECT_FALSE(walker->isMoving());
  EXPECT_EQ(walker->currentFace(), b);

  walker->QueuePath(PathOf(b, a));
  walker->RemovePathStepsNotInProgress();  // one step: nothing to remove
  EXPECT_EQ(walker->currentPath().size(), 1u);
}

TEST_F(WalkTest, TeleportsPlayTheIdleStateOfTheFaceAndKeepTheMovementState) {
  NavFace* stairs = faces.emplace_back(std::make_unique<NavFace>()).get();
  stairs->UpdatePositionAndRotation({-6, 0, 0}, Quaternion::identity);
  stairs->SetupAsStairs();
  NavFace* ladder = faces.emplace_back(std::make_unique<NavFace>()).get();
  ladder->UpdatePositionAndRotation({-9, 0, 0}, Quaternion::identity);
  ladder->SetupAsLadder();
  struct Row {
    NavFace* face;
    const char* state;
  };
  for (const Row& row : {Row{stairs, "StairsUpIdle"}, Row{ladder, "LadderUpIdle"}, Row{c, "Idle"}}) {
    walker->Teleport(row.face, Quaternion::identity);
    EXPECT_EQ(animator->currentStateName(), row.state);
    ExpectNear(Position(), row.face->worldPosition, 1e-3f);
    EXPECT_EQ(walker->currentFace(), row.face);
  }
  walker->Teleport(nullptr, Quaternion::identity);
  EXPECT_EQ(walker->currentFace(), c);

  // Teleporting a walker mid-step keeps it moving; its path is gone.
  walker->Teleport(a, Quaternion::identity);
  Start(b);
  // The path is dropped but the state is not reset, so isMoving can be true with an empty path.
  walker->Teleport(c, walker->transform());
  EXPECT_TRUE(walker->isMoving());
  EXPECT_TRUE(walker->currentPath().empty());
}

TEST_F(WalkTest, ATeleportOntoAFaceWithoutEdgesStandsAtItsCentreAndKeepsItsRotation) {
  // Made without a Setup call, the face has no edges. Teleport then ignores the rotation passed
  // in, so the 30 degree turn set below remains.
  NavFace* bare = faces.emplace_back(std::make_unique<NavFace>()).get();
  bare->UpdatePositionAndRotation({4, 2, 0}, Quaternion::identity);
  const Quaternion before = Quaternion::Euler(0, 30, 0);
  walker->transform()->SetRotation(before);
  walker->Teleport(bare, Quaternion::identity);
  ExpectNear(Position(), bare->worldPosition, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(walker->transform()->rotation(), before), 0.0f, 0.01f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Stopping there (as a walker's Stop does) writes the stopped parameters; with no edges it does not climb.
  walker->ClearPath();
  walker->ProgressPath();
  EXPECT_FALSE(walker->stepParams().upwards);
  EXPECT_TRUE(walker->stepParams().idle);
  walker->TeleportToEdge(bare, nullptr, nullptr);
  ExpectNear(Position(), bare->worldPosition, 1e-3f);
}

TEST_F(WalkTest, TeleportToEdgeStandsAtTheEdgeAndThatStepIsNeverBroken) {
  walker->TeleportToEdge(a, a->edges[kBack], nullptr);
  ExpectNear(Position(), a->edges[kBack]->worldPosition, 1e-3f);
  EXPECT_EQ(walker->currentStep().locoStepType, LocoStep::LocoStepType::StartAtEdge);
  EXPECT_EQ(walker->currentFace(), a);
}

TEST_F(WalkTest, FacingTurnsAtTheSetSpeedWhileStandingAndIgnoresRequestsWhileMoving) {
  Frame(0.1f);
  ExpectNear(walker->transform()->forward(), Vector3::forward, 1e-3f);  // authored forward kept by the start teleport
  walker->SetFaceDirection(Vector3::right);
  Frame(0.1f);
  const float turned = Vector3::Angle(Vector3::forward, walker->transform()->forward()) * Mathf::Deg2Rad;
  // faceRotateSpeed is in radians per second, hence the conversion of the measured angle.
  EXPECT_NEAR(turned, walker->faceRotateSpeed * 0.1f, 0.01f);
  Frames(10, 0.1f);
  ExpectNear(walker->transform()->forward(), Vector3::right, 1e-3f);

  Start(b);
  walker->SetFaceDirection(Vector3::back);
  Frames(2, 0.1f);
  // The step to the right keeps the walker at about a right angle to back, where the dot product
  // is near 0; a turn to back would bring it to 1.
  EXPECT_GT(Vector3::Dot(walker->transform()->forward(), Vector3::back), -0.5f);
  EXPECT_LT(Vector3::Dot(walker->transform()->forward(), Vector3::back), 0.5f);
}

TEST_F(WalkTest, DisabledDepthOffsetDropsOnlyTheStandingOffset) {
  a->hasManualDepthOffset = true;
  a->manualDepthOffset = -0.5f;
  const Vector3 pull = CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(-0.5f);
  Frame();
  ExpectNear(Position(), a->worldPosition + pull, 1e-3f);
  walker->disableDepthOffset = true;
  Frame();
  ExpectNear(Position(), a->worldPosition, 1e-3f);
  Start(b);
  Frame(0.1f);
  // While moving, the offset is the lower of a's -0.5 and the one computed for b, and it applies
  // even though disableDepthOffset is still set.
  const float offset = Mathf::Min(-0.5f, CharacterLocomotionUtil::CalculateDepthOffsetOfFace(b, true, a));
  ExpectNear(Position(), walker->currentStep().GetCurrentWorldPosition() +
                             CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(offset), 1e-3f);
}

// Another walker stands on b.
class WalkOntoOccupiedTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    level.Build(world, [this] { blocker = AddWalker("Blocker", WalkLevel::kB); });
  }
  WalkLevel level;
  SubtractedCharacterLocomotion* blocker = nullptr;
};

TEST_F(WalkOntoOccupiedTest, AnotherTapDrivenCharacterStandingOnTheDestinationStopsTheWalkAtOnce) {
  // A character standing on the destination stops the walk when it takes navigation input, so the
  // hook answers true for the blocker as well.
  CharacterRoles::receivesNavInput = +[](const BaseCharacterLocomotion&) { return true; };
  ASSERT_EQ(blocker->currentFace(), level.b);
  level.walker->QueuePath(PathOf(level.a, level.b));
  level.walker->moveSpeed = 2.0f;
  Frame(0.1f);
  EXPECT_FALSE(level.walker->isMoving());
  EXPECT_EQ(level.walker->currentFace(), level.a);
}

TEST_F(WalkTest, SaveRecordsTheStandingFaceAndLoadingTeleportsToTheNearestFace) {
  walker->UpdateSaveData();
  const std::string json = walker->SaveToJson();
  EXPECT_EQ(json.rfind("{\"id\":", 0), 0u) << json;
  // The text ends at the opening of the orientation, so its numbers are not compared.
  EXPECT_NE(json.find("\"objectPath\":\"Walker\",\"_currentFacePosition\":{\"x\":0,\"y\":0,\"z\":0},"
                      "\"_currentOrientation\":{\"x\":"),
            std::string::npos)
      << json;
  walker->Teleport(c, Quaternion::identity);
  // The save holds a position and not a face, so loading while on c has to look up the face
  // nearest to (0, 0, 0), which is a.
  EXPECT_TRUE(walker->LoadFromJson(json));
  EXPECT_EQ(walker->currentFace(), a);
  LogCapture capture;
  EXPECT_FALSE(walker->LoadFromJson("not json"));
  EXPECT_EQ(walker->currentFace(), a);
}

}  // namespace
