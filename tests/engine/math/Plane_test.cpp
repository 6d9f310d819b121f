/*
 * Pins down the plane convention that a point's signed distance is Dot(normal, point) + distance,
 * so the stored distance is negative when the origin lies behind the plane. Each way of building a
 * plane is checked against that rule, then the queries, the raycast and the moves are checked on
 * planes simple enough to work out by hand.
 */
#include "engine/math/Plane.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathPlane, ConstructionNormalisesAndPlacesThePlane) {
  // The normal comes in with length 5 and must be normalised before the distance is taken:
  // -Dot(up, (3, 2, -7)) = -2. Using the raw normal would give -10.
  const Plane fromPoint(Vector3::up * 5.0f, {3.0f, 2.0f, -7.0f});
  EXPECT_TRUE(Near(fromPoint.normal, Vector3::up));
  EXPECT_FLOAT_EQ(fromPoint.distance, -2.0f);
  // Only the normal is rescaled here; the 4 is kept as given and not halved along with the normal
  // of length 2.
  const Plane fromDistance({0.0f, 0.0f, 2.0f}, 4.0f);
  EXPECT_TRUE(Near(fromDistance.normal, Vector3::forward));
  EXPECT_FLOAT_EQ(fromDistance.GetDistanceToPoint(Vector3::zero), 4.0f);
  // Clockwise seen from above (forward, then right) faces up.
  const Plane fromPoints({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(Near(fromPoints.normal, Vector3::up));
  EXPECT_FLOAT_EQ(fromPoints.distance, -1.0f);
}

TEST(MathPlane, DistancesAndSides) {
  const Plane ground(Vector3::up, Vector3::zero);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({4.0f, 3.0f, 1.0f}), 3.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({4.0f, -3.0f, 1.0f}), -3.0f);
  EXPECT_TRUE(ground.GetSide({0.0f, 0.1f, 0.0f}));
  EXPECT_FALSE(ground.GetSide({0.0f, -0.1f, 0.0f}));
  // The positive side is strict, so a point exactly on the plane is not on it.
  EXPECT_FALSE(ground.GetSide(Vector3::zero));
  EXPECT_TRUE(ground.SameSide({0.0f, 1.0f, 0.0f}, {5.0f, 2.0f, 5.0f}));
  EXPECT_FALSE(ground.SameSide({0.0f, 1.0f, 0.0f}, {5.0f, -2.0f, 5.0f}));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4.0f, 3.0f, 1.0f}), {4.0f, 0.0f, 1.0f}));
}

TEST(MathPlane, Raycast) {
  const Plane ground(Vector3::up, Vector3::zero);
  struct Case {
    const char* name;
    Ray ray;
    bool hit;
    float enter;
  };
  // Only a positive distance counts as a hit. Behind the origin, enter still holds the negative
  // distance, and a parallel ray gives 0. The slanted ray shows that directions are normalised:
  // (0, -3, 4) becomes (0, -0.6, 0.8), and 3 / 0.6 = 5.
  const Case cases[] = {
      {"straight down", Ray({0.0f, 5.0f, 0.0f}, Vector3::down), true, 5.0f},
      {"slanted", Ray({0.0f, 3.0f, 0.0f}, {0.0f, -3.0f, 4.0f}), true, 5.0f},
      {"from below", Ray({0.0f, -2.0f, 0.0f}, Vector3::up), true, 2.0f},
      {"behind", Ray({0.0f, 5.0f, 0.0f}, Vector3::up), false, -5.0f},
      {"parallel above", Ray({0.0f, 5.0f, 0.0f}, Vector3::forward), false, 0.0f},
      {"parallel in the plane", Ray(Vector3::zero, Vector3::right), false, 0.0f},
      {"starting on the plane", Ray(Vector3::zero, Vector3::down), false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value matches no expected result, so a miss that left enter unwritten would be
    // noticed.
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_TRUE(Near(enter, c.enter));
    if (c.hit) {
      EXPECT_TRUE(Near(c.ray.GetPoint(enter).y, 0.0f));
    }
  }
}

TEST(MathPlane, FlipAndTranslate) {
  Plane p(Vector3::up, Vector3::zero);
  // Only the part of the move along the normal matters, so the 5 on z changes nothing and the
  // distance becomes -2.
  p.Translate({0.0f, 2.0f, 5.0f});
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0.0f, 2.0f, 0.0f}), 0.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3::zero), -2.0f);
  // The static form returns a moved copy at height 2 - 3 = -1. p must stay at height 2, as the
  // flipped check below depends on it.
  const Plane moved = Plane::Translate(p, {0.0f, -3.0f, 0.0f});
  EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({0.0f, -1.0f, 0.0f}), 0.0f);
  // Flipping negates the distance with the normal, here -2 to 2, so the plane stays in place and
  // only its sides swap.
  const Plane flipped = p.flipped();
  EXPECT_TRUE(Near(flipped.normal, Vector3::down));
  EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint(Vector3::zero), 2.0f);
  p.Flip();
  EXPECT_TRUE(Near(p.normal, Vector3::down));
}

TEST(MathPlane, TextForm) {
  EXPECT_EQ(ToString(Plane(Vector3::up, 1.5f)), "(normal:(0.00, 1.00, 0.00), distance:1.50)");
}

}  // namespace
}  // namespace engine
