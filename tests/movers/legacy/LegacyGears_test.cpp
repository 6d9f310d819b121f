/*
 * Checks the arithmetic behind geared legacy drivers: the frame transform, the output that a chain
 * of drivers passes from its root to a follower, and the reverse path from a follower's value back
 * to the root. The fixture builds plain draggers and rotators as roots and links geared ones to
 * them by driver and actuator. Chains are then read at once through Output, or through the pieces
 * after some frames. Chains with no root or with a loop have to end in zero instead of running on.
 */
#include "movers/legacy/InteractableUtil.h"

#include <gtest/gtest.h>

#include "movers/legacy/FrameTransform.h"
#include "movers/support/LegacyFixture.h"

namespace {

TEST(FrameTransformTest, ComposesInvertsAndConvertsPointsBetweenFrames) {
  // A quarter turn about z and then a move by (1, 2, 3).
  const FrameTransform turn(Quaternion::AngleAxis(90, Vector3::forward), Vector3(1, 2, 3));
  const FrameTransform shift(Quaternion::identity, Vector3(1, 0, 0));
  // T2 * T1 applies T1 first: shift, then turn (x becomes y) and move.
  const Vector3 p = (turn * shift) * Vector3::zero;
  // The origin shifts to (1, 0, 0), turns to (0, 1, 0) and moves to (1, 3, 3). In the other order
  // the result would be (2, 2, 3).
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
  const Vector3 back = FrameTransform::Inverse(turn) * (turn * Vector3(4, 5, 6));
  EXPECT_NEAR(Vector3::Distance(back, Vector3(4, 5, 6)), 0.0f, 1e-5f);
  // A point of the shifted frame, seen from the turned one.
  const Vector3 seen = FrameTransform::ConvertPointBetweenFrames(Vector3::zero, shift, turn);
  // The shifted frame's origin is (1, 0, 0) in the common frame. Taking off the move gives (0, -2,
  // -3), and turning back a quarter gives (-2, 0, -3).
  const Vector3 expected = FrameTransform::Inverse(turn) * Vector3(1, 0, 0);
  EXPECT_NEAR(Vector3::Distance(seen, expected), 0.0f, 1e-5f);
  FrameTransform none;
  // The cast gives the null a type, which selects the overload taking a Transform. A null
  // transform yields the identity frame.
  none.Set(static_cast<const Transform*>(nullptr), true);
  EXPECT_EQ(none.Translation, Vector3::zero);
  EXPECT_TRUE(none.Orientation == Quaternion::identity);
}

class LegacyGearsTest : public HandleFixture {
 protected:
  template <class Actuator = DEPRECATED_DraggerLinearActuator, class Driver = DEPRECATED_DraggerDriver>
  Driver* Dragger(const std::string& name, const Vector3& at = Vector3::zero, float min = 0.0f, float max = 5.0f,
                  GameObject* parent = nullptr) {
    return legacy.Dragger<Actuator, Driver>(name, at, min, max, parent);
  }
  template <class Actuator = DEPRECATED_RotatorLinearActuator, class Driver = DEPRECATED_RotatorDriver>
  Driver* Rotator(const std::string& name, const Vector3& at = Vector3::zero, const Vector3& axis = Vector3::forward,
                  GameObject* parent = nullptr) {
    return legacy.Rotator<Actuator, Driver>(name, at, axis, parent);
  }
  static float ShownAngle(const Transform* t, const Vector3& axis) { return LegacyPieces::ShownAngle(t, axis); }
  using Geared = DEPRECATED_DraggerGearedDriver;
  using GearedRotator = DEPRECATED_RotatorGearedDriver;

  // Links both the input driver and its actuator, since the chain reads the two together. A null
  // input leaves both empty, for a chain without a root. The wide default limits keep the bounce
  // out of tests that only check multipliers.
  Geared* GearedDragger(const std::string& name, DEPRECATED_Driver* input, float multiplier, float min = -100,
                        float max = 100) {
    auto* geared = Dragger<DEPRECATED_DraggerLinearActuator, Geared>(name, Vector3::zero, min, max);
    geared->inputDriver = input;
    geared->inputActuator = input != nullptr ? input->actuator.get() : nullptr;
    geared->gearedMultiplier = multiplier;
    return geared;
  }
  GearedRotator* GearedRotatorOn(const std::string& name, DEPRECATED_Driver* input, float multiplier) {
    auto* geared = Rotator<DEPRECATED_RotatorLinearActuator, GearedRotator>(name);
    geared->inputDriver = input;
    geared->inputActuator = input != nullptr ? input->actuator.get() : nullptr;
    geared->gearMultiplier = multiplier;
    return geared;
  }
  // The value a follower with multiplier m would get from this input. A null input is passed on
  // with a null actuator.
  static float Output(DEPRECATED_Driver* input, float m) {
    return InteractableUtil::CalculateOutputForGearedDriver(input, input != nullptr ? input->actuator.get() : nullptr,
                                                            m);
  }

  LegacyPieces legacy{world};
};

TEST_F(LegacyGearsTest, AChainMultipliesItsMultipliersOnTheDisplacementTheRootHasReached) {
  // A spring actuator is used because its shown position lags behind the target, which the second
  // half of the test needs.
  auto* root = Dragger<DEPRECATED_DraggerPhysicsActuator>("Root");
  root->ForceDisplacement(1.0f);
  Geared* first = GearedDragger("First", root, 2.0f);
  // 1 at the root, times 2 for the first link, times 3 for the asker.
  EXPECT_EQ(Output(first, 3.0f), 6.0f);
  // A root whose spring has not caught up contributes only the way it has come.
  root->SetCurrentDisplacement(1.5f);
  root->SetActuatorTargetPosition(root->CalculateLocalPositionFromDisplacement(1.5f));
  EXPECT_EQ(Output(first, 3.0f), 6.0f);
  // After 60 frames the spring has nearly arrived, so the root counts with 1.5 and the output is
  // 1.5 * 2 * 3 = 9.
  Frames(60);
  EXPECT_NEAR(Output(first, 3.0f), 9.0f, 0.01f);
}

TEST_F(LegacyGearsTest, ARotatorRootThatHasCaughtUpGivesItsAngleInTurns) {
  auto* root = Rotator("Root");
  root->ForceCurrentAngle(90.0f);
  EXPECT_EQ(Output(root, 3.0f), 90.0f / 360.0f * 3.0f);
  // The geared rotator turns the turns back into degrees, but its own angle changes only when forced.
  GearedRotator* follower = GearedRotatorOn("Follower", root, 2.0f);
  // 12 is unrelated to the input, so it shows whether a frame overwrites the stored angle. The
  // shown angle is 90 / 360 * 2 = half a turn, or 180 degrees.
  follower->ForceCurrentAngle(12.0f);
  Frame();
  EXPECT_NEAR(ShownAngle(follower->transform(), Vector3::forward), 180.0f, 1e-3f);
  EXPECT_EQ(follower->currentAngle(), 12.0f);
  follower->ForceGearedObjectTarget();
  EXPECT_NEAR(follower->currentAngle(), 180.0f, 1e-3f);
}

TEST_F(LegacyGearsTest, AChainWithoutARootGivesZero) {
  EXPECT_EQ(Output(nullptr, 2.0f), 0.0f);
  Geared* orphan = GearedDragger("Orphan", nullptr, 2.0f);
  EXPECT_EQ(Output(orphan, 5.0f), 0.0f);
}

TEST_F(LegacyGearsTest, AGearedDraggerBouncesBetweenItsLimitsAndAZeroRangeStaysAtItsMinimum) {
  auto* root = Dragger("Root", Vector3::zero, 0, 10);
  Geared* geared = GearedDragger("Geared", root, 1.0f, 0.0f, 2.0f);
  // The input is reflected at the limits and repeats every 4 units: 3 is one past the maximum of 2
  // and comes back to 1, 4 reaches 0, and 5 climbs to 1 again.
  struct Case {
    float input;
    float expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}};
  for (const Case& c : cases) {
    root->ForceDisplacement(c.input);
    EXPECT_EQ(geared->GetDesiredDisplacement(), c.expected) << c.input;
  }
  // A range of zero has no length to reflect in, so any input has to give the minimum.
  geared->SetLimits(0.0f, 0.0f);
  root->ForceDisplacement(3.0f);
  EXPECT_EQ(geared->GetDesiredDisplacement(), 0.0f);
  geared->ForceGearedObjectTarget();
  EXPECT_EQ(geared->currentDisplacement(), 0.0f);
  EXPECT_EQ(geared->transform()->localPosition(), Vector3::zero);
}

TEST_F(LegacyGearsTest, ALoopGivesZeroAndOneErrorNamingItsDrivers) {
  LogCapture log;
  // A driver geared to itself.
  Geared* self = GearedDragger("Self", nullptr, 2.0f);
  // The link can only be set once the driver exists, so it is built without an input first.
  self->inputDriver = self;
  self->inputActuator = self->actuator.get();
  EXPECT_EQ(Output(self, 1.0f), 0.0f);
  // Asked twice on purpose: the answer stays zero but the loop is reported only the first time.
  EXPECT_EQ(Output(self, 1.0f), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
  EXPECT_NE(log.Dump().find("Self -> Self"), std::string::npos) << log.Dump();

  // Three in a ring, asked from each member every frame.
  Geared* a = GearedDragger("A", nullptr, 1.0f);
  Geared* b = GearedDragger("B", a, 1.0f);
  GearedRotator* c = GearedRotatorOn("C", b, 1.0f);
  // Closes the ring: A takes its input from C, C from B, and B from A.
  a->inputDriver = c;
  a->inputActuator = c->actuator.get();
  Frames(3);
  for (DEPRECATED_Driver* member : std::initializer_list<DEPRECATED_Driver*>{a, b, c})
    EXPECT_EQ(Output(member, 1.0f), 0.0f) << member->gameObject()->name;
  EXPECT_EQ(log.Count(LogLevel::Error), 2u) << log.Dump();  // the self-loop and the ring, each once
  EXPECT_EQ(InteractableUtil::GetRootDriverInputValueForGearedDragger(a), a->currentDisplacement());
}

TEST_F(LegacyGearsTest, TwoBranchesThatShareADriverAreNoLoop) {
  LogCapture log;
  auto* root = Dragger("Root");
  root->ForceDisplacement(1.0f);
  Geared* shared = GearedDragger("Shared", root, 2.0f);
  Geared* left = GearedDragger("Left", shared, 3.0f);
  Geared* right = GearedDragger("Right", shared, 5.0f);
  // Shared feeds both branches, but each path upwards meets it only once: 1 * 2 * 3 * 1 = 6 for
  // Bottom. Loop detection must look at the path being followed, not at drivers met by earlier
  // queries.
  Geared* bottom = GearedDragger("Bottom", left, 1.0f);
  EXPECT_EQ(Output(left, 1.0f), 6.0f);
  EXPECT_EQ(Output(right, 1.0f), 10.0f);
  EXPECT_EQ(Output(bottom, 1.0f), 6.0f);
  Frames(2);
  EXPECT_EQ(bottom->currentDisplacement(), 6.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
}

TEST_F(LegacyGearsTest, TheRootValueUndoesEachLinkByItsKind) {
  auto* root = Rotator("Root");
  // Going back to the root divides where the forward path multiplies: 1 / 2 * 360 = 180 degrees.
  Geared* dragger = GearedDragger("Dragger", root, 2.0f);  // a rotator input: value / m * 360
  EXPECT_EQ(InteractableUtil::GetRootInputValueForDragger(dragger, 1.0f), 180.0f);
  auto* slider = Dragger("Slider");
  GearedRotator* wheel = GearedRotatorOn("Wheel", slider, 4.0f);  // a dragger input: angle / 360 / m
  EXPECT_EQ(InteractableUtil::GetRootInputValueForRotator(wheel, 720.0f), 0.5f);
  // Two links are undone in turn: 720 / 2 = 360 degrees at the wheel, then 360 / 360 / 4 = 0.25 at
  // the slider.
  GearedRotator* top = GearedRotatorOn("Top", wheel, 2.0f);  // a rotator input: angle / m
  EXPECT_EQ(InteractableUtil::GetRootInputValueForRotator(top, 720.0f), 0.25f);
  EXPECT_EQ(InteractableUtil::GetRootInputValueForDragger(slider, 3.0f), 3.0f);  // not geared
}

}  // namespace
