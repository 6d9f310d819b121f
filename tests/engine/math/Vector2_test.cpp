/*
 * Covers the two-component float vector: its cutoff for normalising, the sign of its angles, its
 * componentwise arithmetic and its motion helpers. Results are compared with a tolerance, which is
 * widened for angles and for damping.
 */
#include "engine/math/Vector2.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathVector2, NormalizingATinyVectorGivesZero) {
  // This length is about 1.4e-6, too short to give a reliable direction; the 3e-5 vector below is
  // still long enough.
  EXPECT_TRUE(Near(Vector2(1e-6f, -1e-6f).normalized(), Vector2::zero));
  EXPECT_TRUE(Near(Vector2(0.0f, -3e-5f).normalized(), Vector2::down));
  EXPECT_TRUE(Near(Vector2(3.0f, 4.0f).normalized(), {0.6f, 0.8f}));
}

TEST(MathVector2, AnglesAreCounterClockwisePositive) {
  struct Case {
    Vector2 from, to;
    float unsignedAngle, signedAngle;
  };
  // The signed angle is positive when turning from right towards up. A half turn reads +180 in
  // both orders, and a zero vector gives 0 rather than NaN.
  const Case cases[] = {
      {Vector2::right, Vector2::up, 90.0f, 90.0f},     {Vector2::up, Vector2::right, 90.0f, -90.0f},
      {Vector2::right, Vector2::left, 180.0f, 180.0f}, {Vector2::left, Vector2::right, 180.0f, 180.0f},
      {{1.0f, 1.0f}, Vector2::right, 45.0f, -45.0f},   {Vector2::zero, Vector2::up, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.from) + " to " + ToString(c.to));
    EXPECT_TRUE(Near(Vector2::Angle(c.from, c.to), c.unsignedAngle, 1e-4f));
    EXPECT_TRUE(Near(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f));
  }
}

TEST(MathVector2, ComponentwiseOperations) {
  EXPECT_TRUE(Near(Vector2(2.0f, 3.0f) * Vector2(4.0f, 5.0f), {8.0f, 15.0f}));
  EXPECT_TRUE(Near(Vector2(8.0f, 15.0f) / Vector2(4.0f, 5.0f), {2.0f, 3.0f}));
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::right), Vector2::up));
  EXPECT_TRUE(Near(Vector2::Reflect({1.0f, -1.0f}, Vector2::up), {1.0f, 1.0f}));
  EXPECT_TRUE(Near(Vector2::Lerp(Vector2::zero, Vector2::one, 5.0f), Vector2::one));
  EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, {0.0f, 10.0f}, 2.5f), {0.0f, 2.5f}));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({30.0f, 40.0f}, 5.0f), {3.0f, 4.0f}));
}

TEST(MathVector2, SmoothDampSettles) {
  Vector2 position = Vector2::zero;
  Vector2 velocity;
  // SmoothDamp updates velocity on each call, so the same variable must be passed back in. The
  // loop covers 6 seconds, thirty times the smoothing time.
  for (int frame = 0; frame < 300; ++frame)
    position = Vector2::SmoothDamp(position, {5.0f, -5.0f}, velocity, 0.2f, 0.02f);
  EXPECT_TRUE(Near(position, {5.0f, -5.0f}, 1e-3f));
}

TEST(MathVector2, TextForm) { EXPECT_EQ(ToString(Vector2(1.0f, -2.5f)), "(1.00, -2.50)"); }

}  // namespace
}  // namespace engine
