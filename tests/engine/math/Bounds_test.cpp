/*
 * Checks the axis-aligned box: how it is built, grown, and tested against points, other boxes and
 * rays. A Bounds is constructed from a centre and a full size but stores half sizes in extents,
 * and many expected numbers below depend on that halving. Faces belong to the box, so touching
 * counts as containing, intersecting or hitting. Comparisons mostly go through Near, which allows
 * for rounding.
 */
#include "engine/math/Bounds.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathBounds, SizeMinAndMax) {
  // Half of the size (2, 4, 6) equals the centre (1, 2, 3), which puts the minimum at the origin.
  Bounds b({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
  EXPECT_TRUE(Near(b.extents, {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Near(b.size(), {2.0f, 4.0f, 6.0f}));
  EXPECT_TRUE(Near(b.min(), {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(b.max(), {2.0f, 4.0f, 6.0f}));
  // The centre is the midpoint, (-1 + 3) / 2 = 1 on x, and the extents are half the span, 4 / 2 =
  // 2.
  b.SetMinMax({-1.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Near(b.center, {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(b.extents, {2.0f, 1.0f, 1.0f}));
}

TEST(MathBounds, ContainsIncludesTheFaces) {
  const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(b.Contains(Vector3::zero));
  EXPECT_TRUE(b.Contains({1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(b.Contains({-1.0f, 0.0f, 0.5f}));
  EXPECT_FALSE(b.Contains({1.01f, 0.0f, 0.0f}));
  EXPECT_FALSE(b.Contains({0.0f, 0.0f, -1.5f}));
}

TEST(MathBounds, EncapsulateAndExpandOnlyGrow) {
  // A box of zero size still counts as the point at its centre, so growing it keeps the origin
  // inside.
  Bounds b(Vector3::zero, Vector3::zero);
  b.Encapsulate(Vector3(2.0f, -1.0f, 0.0f));
  EXPECT_TRUE(Near(b.min(), {0.0f, -1.0f, 0.0f}));
  EXPECT_TRUE(Near(b.max(), {2.0f, 0.0f, 0.0f}));
  b.Encapsulate(Vector3(1.0f, -0.5f, 0.0f));  // already inside
  EXPECT_TRUE(Near(b.max(), {2.0f, 0.0f, 0.0f}));
  // The added box spans -0.5 to 0.5 on x and y and 4.5 to 5.5 on z. Each side moves only where
  // that reaches further, so the minimum y stays at -1 and the minimum z at 0.
  b.Encapsulate(Bounds({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(Near(b.min(), {-0.5f, -1.0f, 0.0f}));
  EXPECT_TRUE(Near(b.max(), {2.0f, 0.5f, 5.5f}));
  Bounds e(Vector3::zero, Vector3::one);
  // Expand adds to the full size, not to each side: 1 + 1 = 2, with the centre unmoved.
  e.Expand(1.0f);
  EXPECT_TRUE(Near(e.size(), {2.0f, 2.0f, 2.0f}));
  e.Expand(Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Near(e.size(), {4.0f, 2.0f, 2.0f}));
}

TEST(MathBounds, IntersectsCountsTouching) {
  const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0.0f, 0.0f}, Vector3::one)));
  EXPECT_TRUE(b.Intersects(Bounds({2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));  // faces touch
  EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
  EXPECT_FALSE(b.Intersects(Bounds({0.0f, 0.0f, 3.0f}, Vector3::one)));
  // A box wholly inside another intersects it, although no faces cross.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3::zero, {0.1f, 0.1f, 0.1f})));
}

TEST(MathBounds, IntersectRay) {
  const Bounds box(Vector3::zero, {2.0f, 2.0f, 2.0f});
  struct Case {
    const char* name;
    Ray ray;
    bool hit;
    float distance;
  };
  // Distances are in world units, not multiples of the direction: from x = 5 along -10 the face at
  // x = 1 is 4 away, though only 0.4 of the direction is used. The corner miss enters the x slab
  // at z = 2.5, already beyond the z face at 1. A zero direction turns the query into a point
  // test.
  const Case cases[] = {
      {"straight in", Ray({0.0f, 0.0f, -5.0f}, Vector3::forward), true, 4.0f},
      {"diagonal", Ray({-3.0f, -3.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), true, 2.0f * std::sqrt(2.0f)},
      {"unnormalised direction", Ray({5.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}), true, 4.0f},
      {"from inside", Ray({0.5f, 0.0f, 0.0f}, Vector3::up), true, 0.0f},
      {"pointing away", Ray({0.0f, 0.0f, -5.0f}, Vector3::back), false, 0.0f},
      {"passes beside", Ray({0.0f, 2.0f, -5.0f}, Vector3::forward), false, 0.0f},
      {"parallel outside a slab", Ray({1.5f, 0.0f, -5.0f}, Vector3::forward), false, 0.0f},
      {"grazes an edge", Ray({1.0f, 1.0f, -5.0f}, Vector3::forward), true, 4.0f},
      {"misses a corner", Ray({-3.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}), false, 0.0f},
      {"zero direction inside", Ray(Vector3::zero, Vector3::zero), true, 0.0f},
      {"zero direction outside", Ray({5.0f, 0.0f, 0.0f}, Vector3::zero), false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows that a miss also writes the distance, setting it to 0. The overload
    // without a distance must give the same answer.
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
    EXPECT_TRUE(Near(distance, c.distance, 1e-5f));
    EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
  }
}

TEST(MathBounds, ClosestPointAndDistance) {
  const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(Near(b.ClosestPoint({0.5f, 0.2f, -0.3f}), {0.5f, 0.2f, -0.3f}));
  // Each axis is clamped on its own, so y stays at 0.5 while x and z snap to the faces.
  EXPECT_TRUE(Near(b.ClosestPoint({4.0f, 0.5f, -9.0f}), {1.0f, 0.5f, -1.0f}));
  // The nearest point is (1, 1, 0), which leaves offsets of 3 and 4. The result is 25, without a
  // square root.
  EXPECT_FLOAT_EQ(b.SqrDistance({4.0f, 5.0f, 0.0f}), 9.0f + 16.0f);
  EXPECT_EQ(b.SqrDistance({0.5f, 0.5f, 0.5f}), 0.0f);
}

TEST(MathBounds, TextForm) {
  // The text shows the extents, so a box of size 1 prints 0.50.
  EXPECT_EQ(ToString(Bounds(Vector3::zero, Vector3::one)), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

}  // namespace
}  // namespace engine
