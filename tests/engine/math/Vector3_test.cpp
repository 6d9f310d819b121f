/*
 * Fixes the numeric conventions of the three-component vector: a left-handed cross product,
 * approximate equality, angles in degrees, and a length cutoff below which normalising gives zero.
 * The interpolation tests separate the clamped forms from the unclamped ones. Degenerate inputs
 * such as zero vectors, zero normals and opposite directions are included because they would
 * otherwise divide by zero or leave the turn undefined. The damping test feeds its position and
 * velocity back in from frame to frame.
 */
#include "engine/math/Vector3.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <sstream>


namespace engine {
namespace {

using test::Near;

TEST(MathVector3, NormalizingATinyVectorGivesZero) {
  struct Case {
    Vector3 input, expected;
  };
  // The cutoff applies to the length of the vector and lies between 8.7e-6 and 2e-5. An input of
  // length 1e6 must still come out as a unit vector.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, Vector3::zero},    {{1e-6f, 0.0f, 0.0f}, Vector3::zero},
      {{5e-6f, 5e-6f, 5e-6f}, Vector3::zero},  // length 8.7e-6
      {{0.0f, 2e-5f, 0.0f}, Vector3::up},     {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
      {{0.0f, 0.0f, -1e6f}, Vector3::back},
  };
  for (const Case& c : cases) {
    // Seven decimals keep the tiny inputs apart in a failure message; the default two would print
    // them as zeros.
    SCOPED_TRACE(ToString(c.input, 7));
    EXPECT_TRUE(Near(c.input.normalized(), c.expected));
    // The copying, in-place and static forms must agree, including on the inputs that give zero.
    Vector3 v = c.input;
    v.Normalize();
    EXPECT_TRUE(Near(v, c.expected));
    EXPECT_TRUE(Near(Vector3::Normalize(c.input), c.expected));
  }
}

TEST(MathVector3, EqualityIsApproximate) {
  const Vector3 a(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000001f));
  // The tolerance is about 1e-5: a difference of 9e-6 still counts as equal and 1.1e-5 does not.
  // Equality is therefore not transitive, which matters to code that chains comparisons.
  EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000009f));
  EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.000011f));
  EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0001f));
}

TEST(MathVector3, CrossFollowsTheLeftHandedAxes) {
  // Cycling right, up, forward gives the positive axis; swapping the operands flips the sign.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back));
}

TEST(MathVector3, ArithmeticAndIndexing) {
  Vector3 v(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(Near(v + Vector3::one, {2.0f, 3.0f, 4.0f}));
  EXPECT_TRUE(Near(v - Vector3::one, {0.0f, 1.0f, 2.0f}));
  EXPECT_TRUE(Near(-v, {-1.0f, -2.0f, -3.0f}));
  EXPECT_TRUE(Near(v * 2.0f, 2.0f * v));
  EXPECT_TRUE(Near(v / 2.0f, {0.5f, 1.0f, 1.5f}));
  // The vector goes from (2, 4, 6) to (0, 4, 6) and then to (0, 7, 6). Floats hold these small
  // whole numbers exactly, so the checks below can use EXPECT_EQ.
  v *= 2.0f;
  v -= Vector3(2.0f, 0.0f, 0.0f);
  v[1] = 7.0f;
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(v[1], 7.0f);
  EXPECT_EQ(v[2], 6.0f);
  EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).magnitude(), 7.0f);
  EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).sqrMagnitude(), 49.0f);
  EXPECT_TRUE(Near(Vector3::Scale({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}), {4.0f, 10.0f, 18.0f}));
  EXPECT_TRUE(Near(Vector3::Min({1.0f, 5.0f, 3.0f}, {4.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Near(Vector3::Max({1.0f, 5.0f, 3.0f}, {4.0f, 2.0f, 3.0f}), {4.0f, 5.0f, 3.0f}));
}

TEST(MathVector3, ConversionsAddOrDropZ) {
  EXPECT_TRUE(Near(Vector3(Vector2(1.0f, 2.0f)), {1.0f, 2.0f, 0.0f}));
  const Vector2 flat(Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(Near(flat, {1.0f, 2.0f}));
  EXPECT_TRUE(Near(static_cast<Vector2>(Vector3(4.0f, 5.0f, 6.0f)), {4.0f, 5.0f}));
  EXPECT_TRUE(Near(Vector3(1.0f, 2.0f), {1.0f, 2.0f, 0.0f}));
}

TEST(MathVector3, LerpClampsAndMoveTowardsStops) {
  const Vector3 a(0.0f, 0.0f, 0.0f), b(10.0f, 0.0f, 0.0f);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.3f), {3.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2.0f), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1.0f), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {20.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 4.0f), {4.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 40.0f), b));
  // Start and target coincide here, so there is no direction to step along and the distance must
  // not be used as a divisor.
  EXPECT_TRUE(Near(Vector3::MoveTowards(b, b, 1.0f), b));
  // A length of 10 is cut to 5, halving the components; the next vector has length 0.5 and passes
  // unchanged.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 0.3f, 0.4f}, 5.0f), {0.0f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
}

TEST(MathVector3, ProjectionAndReflection) {
  const Vector3 v(3.0f, 4.0f, 5.0f);
  // The axis need not be a unit vector: the dot product 40 times 10, divided by the squared length
  // 100, gives 4.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up * 10.0f), {0.0f, 4.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), {3.0f, 0.0f, 5.0f}));
  // A zero axis projects to nothing, so removing that projection leaves the input as it was.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero), v));
  EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up), {1.0f, 1.0f, 0.0f}));
}

TEST(MathVector3, AnglesInDegrees) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // The last case is a very small angle. Its cosine differs from 1 by about 5e-9, which a float
  // cannot hold, so an arccosine of a float dot product would return 0 and miss the tolerance.
  const Case cases[] = {
      {Vector3::right, Vector3::up, 90.0f},    {Vector3::right, Vector3::right, 0.0f},
      {Vector3::right, Vector3::left, 180.0f}, {{1.0f, 1.0f, 0.0f}, Vector3::right * 5.0f, 45.0f},
      {Vector3::zero, Vector3::up, 0.0f},      {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}, 1e-4f * Mathf::Rad2Deg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.from) + " to " + ToString(c.to));
    EXPECT_TRUE(Near(Vector3::Angle(c.from, c.to), c.angle, 1e-4f));
  }
}

TEST(MathVector3, SignedAngleFollowsTheRotationSense) {
  // The sign is positive when the cross product of the two vectors points along the axis, so
  // reversing the axis reverses the sign.
  EXPECT_TRUE(Near(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f));
  EXPECT_TRUE(Near(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f));
  EXPECT_TRUE(Near(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-4f));
}

TEST(MathVector3, SlerpTurnsAndInterpolatesLength) {
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 0.5f), Vector3(1.0f, 0.0f, 1.0f).normalized()));
  const Vector3 mid = Vector3::Slerp(Vector3::right * 2.0f, Vector3::forward * 4.0f, 0.5f);
  // Length is interpolated apart from direction: halfway between 2 and 4 is 3, at an angle of 45
  // degrees.
  EXPECT_TRUE(Near(mid.magnitude(), 3.0f));
  EXPECT_TRUE(Near(Vector3::Angle(mid, Vector3::right), 45.0f, 1e-3f));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 3.0f), Vector3::forward));
  // Unclamped, t = 2 doubles the quarter turn and carries right past forward to left.
  EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right, Vector3::forward, 2.0f), Vector3::left));
  // Opposite directions still turn through a perpendicular rather than collapsing.
  const Vector3 half = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
  // Many perpendiculars would do, so only the length and the right angle are checked, not which
  // one was chosen.
  EXPECT_TRUE(Near(half.magnitude(), 1.0f));
  EXPECT_TRUE(Near(Vector3::Dot(half, Vector3::right), 0.0f));
  // A zero start has no direction, so the result takes the target's direction and half its length.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero, Vector3::up * 2.0f, 0.5f), Vector3::up));
}

TEST(MathVector3, RotateTowardsLimitsTurnAndLength) {
  // The turn limit is in radians, and the length has its own limit: from 1 towards 3 by at most
  // 0.5 gives 1.5.
  const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 30.0f * Mathf::Deg2Rad, 0.5f);
  EXPECT_TRUE(Near(Vector3::Angle(Vector3::forward, turned), 30.0f, 1e-3f));
  EXPECT_TRUE(Near(turned.magnitude(), 1.5f));
  EXPECT_GT(turned.x, 0.0f);
  // Limits larger than needed stop at the target instead of turning past it.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 10.0f), Vector3::right));
}

TEST(MathVector3, SmoothDampArrivesAlongAStraightLine) {
  Vector3 position = Vector3::zero;
  Vector3 velocity = Vector3::zero;
  const Vector3 target(3.0f, 0.0f, 4.0f);
  for (int frame = 0; frame < 300; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
    // The dot product turns positive once the position has passed the target. Checking inside the
    // loop catches an overshoot that later frames would hide.
    ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "overshot at frame " << frame;
    // The cross product is zero while the position stays on the line from the origin to the
    // target.
    ASSERT_TRUE(Near(Vector3::Cross(position, target).magnitude(), 0.0f, 1e-4f));
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
}

TEST(MathVector3, TextForm) {
  EXPECT_EQ(ToString(Vector3(1.0f, 2.0f, 3.0f)), "(1.00, 2.00, 3.00)");
  // A small negative value prints without a minus sign once it rounds to zero. The float nearest
  // 1.005 lies just below it, so it rounds down to 1.00.
  EXPECT_EQ(ToString(Vector3(-0.001f, 1.005f, -12.5f)), "(0.00, 1.00, -12.50)");
  EXPECT_EQ(ToString(Vector3(1.0f, 2.0f, 3.0f), 1), "(1.0, 2.0, 3.0)");
  std::ostringstream out;
  out << Vector3::up;
  EXPECT_EQ(out.str(), "(0.00, 1.00, 0.00)");
}

}  // namespace
}  // namespace engine
