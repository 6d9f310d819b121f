/*
 * Fixes the rotation conventions: which way positive angles turn, the order in which Euler angles
 * and products apply, and what degenerate input yields. Known directions are rotated and compared
 * first, and later tests then use those constructors to state their expected results. A quaternion
 * and its negation are the same rotation, and several angle triples can describe one rotation, so
 * results are mostly compared as rotations rather than by component. Random cases draw from fixed
 * seeds and so repeat exactly.
 */
#include "engine/math/Quaternion.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

using test::Near;
using test::SameAngle;
using test::SameRotation;

TEST(MathQuaternion, PositiveAnglesTurnTheAxesThisWay) {
  struct Case {
    Quaternion rotation;
    Vector3 input, expected;
  };
  // One quarter turn per axis settles the handedness: about y forward goes to right, about x up
  // goes to forward, about z right goes to up. As a result a positive pitch looks down, as the
  // Euler(90, 0, 0) case shows.
  const Case cases[] = {
      {Quaternion::AngleAxis(90.0f, Vector3::up), Vector3::forward, Vector3::right},
      {Quaternion::AngleAxis(90.0f, Vector3::right), Vector3::up, Vector3::forward},
      {Quaternion::AngleAxis(90.0f, Vector3::forward), Vector3::right, Vector3::up},
      {Quaternion::AngleAxis(180.0f, Vector3::up), Vector3::right, Vector3::left},
      {Quaternion::AngleAxis(-90.0f, Vector3::up), Vector3::forward, Vector3::left},
      {Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward, Vector3::down},
      {Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward, Vector3::right},
      {Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right, Vector3::up},
      {Quaternion::identity, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.rotation) + " * " + ToString(c.input));
    EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
  }
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
  // Each case tells the orders apart: the wrong order would give a different direction.
  struct Case {
    Vector3 euler, input, expected;
  };
  // In the first case pitch takes forward to down, which yaw then leaves alone; yaw first would
  // give right. In the second, roll takes up to left and yaw takes left to forward. In the third,
  // roll takes right to up and pitch takes up to forward.
  const Case cases[] = {
      {{90.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::down},   // pitch before yaw
      {{0.0f, 90.0f, 90.0f}, Vector3::up, Vector3::forward},     // roll before yaw
      {{90.0f, 0.0f, 90.0f}, Vector3::right, Vector3::forward},  // roll before pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.euler));
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
  }
  const Vector3 angles[] = {{10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, 300.0f}, {89.0f, -12.0f, 7.0f}};
  for (const Vector3& e : angles) {
    SCOPED_TRACE(ToString(e));
    // The right operand acts first, so the order z, x, y is written from right to left.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                                Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed, 1e-3f));
  }
}

TEST(MathQuaternion, EulerAnglesReadBackInRange) {
  struct Case {
    Vector3 input, expected;
  };
  // Angles are read back between 0 and 360, so -30 becomes 330 and 810 becomes 90. Pitch stays
  // within 90 degrees of level, so an input pitch of 100 returns as 80 with yaw and roll both
  // turned by 180.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 200.0f, 10.0f}, {330.0f, 200.0f, 10.0f}},
      {{80.0f, -10.0f, -1.0f}, {80.0f, 350.0f, 359.0f}},
      {{45.0f, 720.0f + 90.0f, 135.0f}, {45.0f, 90.0f, 135.0f}},
      {{89.9f, 40.0f, 20.0f}, {89.9f, 40.0f, 20.0f}},
      {{-89.9f, 40.0f, 20.0f}, {270.1f, 40.0f, 20.0f}},
      // Beyond 90 the same rotation is read back the other way up.
      {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
      {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.input));
    const Vector3 read = Quaternion::Euler(c.input).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      // The upper end is excluded: a full turn must read as 0, even when a tiny negative angle
      // rounds up to 360 on being wrapped.
      EXPECT_LT(read[i], 360.0f);
      EXPECT_TRUE(SameAngle(read[i], c.expected[i], 2e-3f)) << "component " << i << " of " << ToString(read);
    }
  }
}

TEST(MathQuaternion, GimbalLockFoldsRollIntoYaw) {
  struct Case {
    Vector3 input, expected;
  };
  // With pitch at 90 or -90, yaw and roll turn about the same line, so only one combined angle can
  // be recovered. It is given to yaw and roll is set to 0: looking down 30 - 20 = 10, looking up
  // 30 + 20 = 50.
  const Case cases[] = {
      {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
      {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},    // looking straight down, only yaw - roll is defined
      {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},  // looking straight up, yaw + roll
      {{270.0f, 0.0f, 45.0f}, {270.0f, 45.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.input));
    const Vector3 read = Quaternion::Euler(c.input).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(SameAngle(read[i], c.expected[i], 0.05f)) << "component " << i << " of " << ToString(read);
    }
  }
}

TEST(MathQuaternion, EulerRoundTripRebuildsTheRotation) {
  // Several pitches sit on or just beside 90 and -90, such as 89.99 and 90.001, where the reading
  // switches between the ordinary and the locked case.
  const Vector3 cases[] = {
      {0.0f, 0.0f, 0.0f},       {10.0f, 20.0f, 30.0f}, {90.0f, 30.0f, 45.0f},      {-90.0f, 0.0f, 0.0f},
      {89.99f, 120.0f, 60.0f},  {90.001f, 5.0f, 5.0f}, {-89.999f, 300.0f, 200.0f}, {270.0f, 270.0f, 270.0f},
      {179.0f, 359.0f, 181.0f}, {45.0f, 45.0f, 45.0f}, {-123.0f, 456.0f, -789.0f},
  };
  for (const Vector3& e : cases) {
    SCOPED_TRACE(ToString(e));
    const Quaternion q = Quaternion::Euler(e);
    // The angles themselves may differ from the input, as a pitch of 179 cannot be read back as
    // such. Only the rebuilt rotation has to agree.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 5e-3f)) << ToString(q.eulerAngles());
  }
  RandomGenerator random(7);
  for (int i = 0; i < 500; ++i) {
    // Random rotations cover combinations the table does not. ASSERT stops at the first failure
    // instead of reporting hundreds.
    const Quaternion q = random.rotation();
    const Vector3 e = q.eulerAngles();
    ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 5e-3f)) << ToString(e);
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(e[k], 0.0f);
      ASSERT_LT(e[k], 360.0f);
    }
  }
}

TEST(MathQuaternion, LookRotation) {
  struct Case {
    const char* name;
    Vector3 forward, up;
    Quaternion expected;
  };
  // Up is only a hint: its part along forward is dropped, so (0, 1, 1) acts as (0, 1, 0) when
  // looking along z. If nothing remains, because up is zero or parallel to forward, the result is
  // the shortest turn from +z. A zero forward gives identity.
  const Case cases[] = {
      {"forward", Vector3::forward, Vector3::up, Quaternion::identity},
      {"right", Vector3::right, Vector3::up, Quaternion::Euler(0.0f, 90.0f, 0.0f)},
      {"back", Vector3::back, Vector3::up, Quaternion::Euler(0.0f, 180.0f, 0.0f)},
      {"unnormalised", {0.0f, 0.0f, 5.0f}, {0.0f, 3.0f, 0.0f}, Quaternion::identity},
      {"zero forward", Vector3::zero, Vector3::up, Quaternion::identity},
      {"rolled up", Vector3::forward, Vector3::right, Quaternion::Euler(0.0f, 0.0f, -90.0f)},
      {"slanted up", Vector3::forward, {0.0f, 1.0f, 1.0f}, Quaternion::identity},
      // Parallel to up: the shortest turn of +z, so a camera looking down has +z at its top.
      {"straight down", Vector3::down, Vector3::up, Quaternion::Euler(90.0f, 0.0f, 0.0f)},
      {"straight up", Vector3::up, Vector3::up, Quaternion::Euler(-90.0f, 0.0f, 0.0f)},
      {"zero up", Vector3::right, Vector3::zero, Quaternion::Euler(0.0f, 90.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(SameRotation(q, c.expected));
    // The length is checked apart from the rotation, so degenerate input must also yield a unit
    // quaternion.
    EXPECT_TRUE(Near(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f));
  }
}

TEST(MathQuaternion, LookRotationFacesForwardWithUpAsCloseAsPossible) {
  RandomGenerator random(3);
  for (int i = 0; i < 200; ++i) {
    // Forward gets a random length from 0.1 to 10, since only its direction may matter.
    const Vector3 forward = random.onUnitSphere() * random.Range(0.1f, 10.0f);
    const Vector3 up = random.onUnitSphere();
    // Within about 2.6 degrees of parallel, little of up is left after the projection, and
    // normalising that remainder magnifies rounding beyond the tolerances below.
    if (std::fabs(Vector3::Dot(forward.normalized(), up)) > 0.999f) continue;
    const Quaternion q = Quaternion::LookRotation(forward, up);
    ASSERT_TRUE(Near(q * Vector3::forward, forward.normalized(), 1e-5f));
    // The rotated up is up with its forward part removed.
    ASSERT_TRUE(Near(q * Vector3::up, Vector3::ProjectOnPlane(up, forward.normalized()).normalized(), 1e-4f));
    // The operand order sets the handedness: up cross forward is right, as (0, 1, 0) x (0, 0, 1) =
    // (1, 0, 0). Swapping them would give left.
    ASSERT_TRUE(Near(q * Vector3::right, Vector3::Cross(up, forward).normalized(), 1e-4f));
  }
}

TEST(MathQuaternion, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case {
    Vector3 from, to;
  };
  // Three pairs are exact opposites. Their cross product is zero and gives no axis, so some
  // perpendicular one has to be chosen. The last two pairs are not of unit length, which must not
  // affect the turn.
  const Case cases[] = {
      {Vector3::right, Vector3::up},
      {Vector3::forward, Vector3::back},
      {Vector3::right, Vector3::left},
      {Vector3::up, Vector3::down},
      {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, 2.0f}},
      {{0.0f, 0.0f, 7.0f}, {0.0f, 2.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.from) + " to " + ToString(c.to));
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f));
    const Vector3 axis = Vector3::Cross(c.from, c.to);
    // For opposite directions any perpendicular axis makes an equally short turn, so the choice is
    // left open and only the landing point is checked.
    if (axis.magnitude() > 1e-3f) {
      // The shortest turn leaves its own axis where it is.
      EXPECT_TRUE(Near(q * axis.normalized(), axis.normalized(), 1e-5f));
    }
  }
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::up, Vector3::up * 3.0f), Quaternion::identity));
  // A zero vector has no direction to turn from, so no turn is made.
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity));
}

TEST(MathQuaternion, AngleAxisRoundTrips) {
  struct Case {
    float angle;
    Vector3 axis;
  };
  // The 270 degree case must come back as 270 about right, not as 90 about left, although both are
  // the same rotation. At 0.001 degrees w rounds to exactly 1 in a float, so an angle taken from w
  // alone would read 0.
  const Case cases[] = {{30.0f, Vector3::up},
                        {135.0f, {1.0f, 1.0f, 0.0f}},
                        {270.0f, Vector3::right},
                        {1e-3f, Vector3::forward},
                        {179.9f, {0.0f, -3.0f, 4.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    EXPECT_TRUE(Near(angle, c.angle, 1e-3f));
    EXPECT_TRUE(Near(axis, c.axis.normalized(), 1e-4f));
  }
  // The nonzero start shows that the angle is really written. Identity has no axis of its own, so
  // right is the agreed answer.
  float angle = 5.0f;
  Vector3 axis;
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right));
  // A zero axis cannot be normalised; it yields no rotation.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity));
}

TEST(MathQuaternion, MultiplicationAppliesTheRightOperandFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
  const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward)));
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
  // The order matters: yaw first takes forward to right, which lies on the pitch axis and so stays
  // put. With pitch first the result is down.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
  Quaternion q = yaw;
  // The operand goes on the right, so q *= pitch applies pitch before the rotation q already held.
  q *= pitch;
  EXPECT_TRUE(SameRotation(q, yaw * pitch));
}

TEST(MathQuaternion, InverseUndoes) {
  const Quaternion q = Quaternion::Euler(12.0f, -70.0f, 33.0f);
  const Vector3 v(1.0f, -2.0f, 0.5f);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
  // Doubling every component makes the squared length 4. The conjugate alone would then give a
  // product with w = 4, so Inverse has to divide by the squared length; the w check below tests
  // that directly.
  const Quaternion scaled(q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f);
  EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::identity));
  const Quaternion product = scaled * Quaternion::Inverse(scaled);
  EXPECT_TRUE(Near(product.w, 1.0f, 1e-5f));
}

TEST(MathQuaternion, EqualityAndAngleTreatTheDoubleCoverAsOne) {
  const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  // Every component is negated, so the dot product of the two is about -1 rather than 1. Equality
  // and Angle both have to ignore that sign.
  const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_TRUE(q == negated);
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_TRUE(Near(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(30.0f, Vector3::up)), 30.0f, 1e-3f));
  // Angle gives the shorter way round, so a turn of 270 degrees counts as 360 - 270 = 90.
  EXPECT_TRUE(Near(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f, 1e-3f));
  // One degree apart is a dot product of about cos(0.5) = 0.99996, so the tolerance of == has to
  // be tighter than that gap.
  EXPECT_FALSE(q == Quaternion::Euler(10.0f, 20.0f, 31.0f));
}

TEST(MathQuaternion, NormalizeOfZeroIsIdentity) {
  // A zero quaternion has no direction to scale, and dividing by its length would give NaN.
  // Identity is the fallback.
  EXPECT_TRUE(SameRotation(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity));
  const Quaternion n = Quaternion(0.0f, 3.0f, 0.0f, 4.0f).normalized();
  EXPECT_TRUE(Near(n.y, 0.6f));
  EXPECT_TRUE(Near(n.w, 0.8f));
}

TEST(MathQuaternion, SlerpAndLerpTakeTheShortWay) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up)));
  // Slerp clamps t to 1 and stops at b, while SlerpUnclamped carries on at the same rate, so t = 2
  // turns 2 * 90 = 180 degrees.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up)));
  // b's negation is the same rotation; the blend must not swing the long way round.
  const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
  const Quaternion lerped = Quaternion::Lerp(a, b, 0.3f);
  // A straight blend of two unit quaternions falls inside the unit sphere: at t = 0.3 the squared
  // length here would be about 0.88. Lerp has to normalise its result.
  EXPECT_TRUE(Near(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f));
  // Nearly equal rotations still blend smoothly.
  const Quaternion close = Quaternion::AngleAxis(0.01f, Vector3::right);
  // At 0.01 degrees the dot product rounds to 1 in a float, so the usual slerp weights would
  // divide by the sine of a zero angle.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, close, 0.5f), Quaternion::AngleAxis(0.005f, Vector3::right), 1e-3f));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershoot) {
  const Quaternion from = Quaternion::identity;
  const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up);
  EXPECT_TRUE(Near(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30.0f)), 30.0f, 1e-2f));
  // The step is a limit in degrees, not a fraction. A limit of 500 exceeds the 90 remaining, so
  // the result is the target itself.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
  // No angle is left here, so a step worked out as limit / angle would divide by zero.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

TEST(MathQuaternion, TextForm) {
  // Components print as x, y, z, w, with w last.
  EXPECT_EQ(ToString(Quaternion::identity), "(0.00000, 0.00000, 0.00000, 1.00000)");
  EXPECT_EQ(ToString(Quaternion(0.5f, -0.5f, 0.5f, -0.5f)), "(0.50000, -0.50000, 0.50000, -0.50000)");
}

}  // namespace
}  // namespace engine
