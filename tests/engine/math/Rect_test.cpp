/*
 * Pins down a rectangle built from a corner and a size, with the far edges and the centre derived
 * from them. The setter test carries one rectangle through successive changes, so each expectation
 * there depends on the steps before it. The containment and overlap tests run small tables of
 * cases and then a rectangle of negative size.
 */
#include "engine/math/Rect.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathRect, Accessors) {
  const Rect r(1.0f, 2.0f, 4.0f, 6.0f);
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  EXPECT_TRUE(Near(r.center(), {3.0f, 5.0f}));
  EXPECT_TRUE(Near(r.size(), {4.0f, 6.0f}));
  EXPECT_TRUE(Near(r.position(), {1.0f, 2.0f}));
  EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);
  EXPECT_EQ(Rect(Vector2(1.0f, 2.0f), Vector2(4.0f, 6.0f)), r);
}

TEST(MathRect, MovingAnEdgeKeepsTheOpposite) {
  Rect r(0.0f, 0.0f, 10.0f, 10.0f);
  // The right edge stays at 10, so moving the left edge to 2 cuts the width to 8.
  r.SetXMin(2.0f);
  EXPECT_EQ(r, Rect(2.0f, 0.0f, 8.0f, 10.0f));
  r.SetYMax(4.0f);
  EXPECT_EQ(r, Rect(2.0f, 0.0f, 8.0f, 4.0f));
  // Setting the centre keeps the 8 by 4 size, so the corner lands at minus half of it.
  r.SetCenter({0.0f, 0.0f});
  EXPECT_EQ(r, Rect(-4.0f, -2.0f, 8.0f, 4.0f));
  r.SetMin({-5.0f, -5.0f});
  EXPECT_EQ(r.max(), Vector2(4.0f, 2.0f));
}

TEST(MathRect, ContainsIsHalfOpen) {
  const Rect r(0.0f, 0.0f, 2.0f, 1.0f);
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The minimum edges count as inside and the maximum edges do not, so rectangles laid side by
  // side do not both claim a point on their shared edge.
  const Case cases[] = {{{0.0f, 0.0f}, true},  {{1.0f, 0.5f}, true},    {{2.0f, 0.5f}, false},
                        {{1.0f, 1.0f}, false}, {{-0.01f, 0.5f}, false}, {{1.999f, 0.999f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.point));
    EXPECT_EQ(r.Contains(c.point), c.inside);
    EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99.0f)), c.inside);
  }
  // With a negative size xMin is 2 and xMax is 0, so no point lies between them unless the flag
  // allows inverted rectangles.
  const Rect inverted(2.0f, 1.0f, -2.0f, -1.0f);
  EXPECT_FALSE(inverted.Contains(Vector2(1.0f, 0.5f)));
  EXPECT_TRUE(inverted.Contains(Vector2(1.0f, 0.5f), true));
}

TEST(MathRect, OverlapsExcludesSharedEdges) {
  const Rect r(0.0f, 0.0f, 2.0f, 2.0f);
  struct Case {
    Rect other;
    bool overlaps;
  };
  const Case cases[] = {{{1.0f, 1.0f, 2.0f, 2.0f}, true},     {{2.0f, 0.0f, 2.0f, 2.0f}, false},
                        {{0.0f, -2.0f, 2.0f, 2.0f}, false},   {{0.5f, 0.5f, 0.5f, 0.5f}, true},
                        {{-5.0f, -5.0f, 20.0f, 20.0f}, true}, {{3.0f, 3.0f, 1.0f, 1.0f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.other));
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    // Overlap must give the same answer with the two rectangles swapped.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  const Rect inverted(3.0f, 3.0f, -2.0f, -2.0f);  // covers 1..3 on both axes
  EXPECT_FALSE(r.Overlaps(inverted));
  EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(MathRect, NormalizedCoordinates) {
  const Rect r(10.0f, 20.0f, 100.0f, 50.0f);
  EXPECT_TRUE(Near(r.NormalizedToPoint({0.5f, 1.0f}), {60.0f, 70.0f}));
  EXPECT_TRUE(Near(r.PointToNormalized({60.0f, 70.0f}), {0.5f, 1.0f}));
  // The raw results would be 4.9 and -1.8; both are clamped to the 0..1 range.
  EXPECT_TRUE(Near(r.PointToNormalized({500.0f, -70.0f}), {1.0f, 0.0f}));
}

TEST(MathRect, TextForm) {
  EXPECT_EQ(ToString(Rect(1.0f, 2.0f, 3.0f, 4.5f)), "(x:1.00, y:2.00, width:3.00, height:4.50)");
}

}  // namespace
}  // namespace engine
