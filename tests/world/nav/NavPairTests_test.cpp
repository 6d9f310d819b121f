/*
 * Checks that two ways of computing the facts about a pair of edges agree: CloseConnectionFacts,
 * which fills a results struct, and CloseFactBits, which returns a bit mask. Both tests go through
 * ExpectSameFacts, which packs the struct into the same bits and compares the two masks. One test
 * feeds it hand-picked pairs on the thresholds, the other seeded random pairs under three sets of
 * tolerances.
 */
#include "world/nav/NavPairTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using NavPairTests::EdgeInputs;

// The facts as the connection test fills them, in the bits CloseFactBits uses.
unsigned BitsOfResults(const NavEdgeConnectionResults& r) {
  using namespace NavPairTests;
  // Every fact needs its term here: one left out would read as a mismatch whenever CloseFactBits
  // sets its bit.
  return (r.closeInCameraSpace ? kCloseInCameraSpace : 0u) | (r.closeInWorldSpace ? kCloseInWorldSpace : 0u) |
         (r.upsOpposed ? kUpsOpposed : 0u) | (r.forwardsOpposed ? kForwardsOpposed : 0u) |
         (r.forwardsOrthogonal ? kForwardsOrthogonal : 0u) | (r.midsOpposed ? kMidsOpposed : 0u) |
         (r.midsIdentical ? kMidsIdentical : 0u) | (r.closerEdgeIsOpen ? kCloserEdgeIsOpen : 0u) |
         (r.closerEdgeFwdCameraFacing ? kCloserEdgeFwdCameraFacing : 0u) |
         (r.closerEdgeUpCameraFacing ? kCloserEdgeUpCameraFacing : 0u);
}

// Brace initialisers rely on this field order; world is a plain distance, not squared.
struct Tolerances {
  float world, orthogonal, parallel;
};

void ExpectSameFacts(const EdgeInputs& a, const EdgeInputs& b, const Tolerances& t, const std::string& label) {
  NavEdgeConnectionResults results;
  NavPairTests::CloseConnectionFacts(results, a, b, t.world, t.orthogonal, t.parallel);
  // The first edge plays the closer one, so its flags alone go in through CloserEdgeBits. This
  // form takes the world tolerance squared, the struct form above takes it plain: 0.1 there is
  // about 0.01 here.
  const unsigned bits = NavPairTests::CloseFactBits(NavPairTests::CloserEdgeBits(a), a, b, t.world * t.world,
                                                    t.orthogonal, t.parallel);
  EXPECT_EQ(bits, BitsOfResults(results)) << label;
}

EdgeInputs Inputs(float wx, float wy, Vector3 forward, Vector3 mid, bool closed = false, bool facing = false,
                  bool up = false) {
  return EdgeInputs{wx, wy, forward, mid, closed, facing, up};
}

TEST(NavPairTests, FactBitsAreTheConnectionTestsFactsAtEachEdge) {
  const Tolerances t{0.1f, 0.2f, 0.1f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vector3 x(1, 0, 0), y(0, 1, 0);
  // With forward x and mid y here, a dot product with the other edge is just one of its
  // components: forward (0.2, 1, 0) gives 0.2, the orthogonal tolerance itself, and (-0.9, 0, 0)
  // gives -0.9, which is 0.1 from opposed.
  const EdgeInputs a = Inputs(0.0f, 0.0f, x, y);
  // Each pair sits on one edge of one fact: exactly at a tolerance, just past it, NaN, A's own flags.
  const struct {
    const char* name;
    EdgeInputs a, b;
  } cases[] = {
      {"same place, same directions", a, Inputs(0.0f, 0.0f, x, y)},
      {"exactly at the world tolerance", a, Inputs(0.1f, 0.0f, x, y)},
      {"just past the world tolerance", a, Inputs(std::nextafter(0.1f, 1.0f), 0.0f, x, y)},
      {"forwards opposed, mids identical", a, Inputs(0.0f, 0.0f, -x, y)},
      {"forwards opposed, mids opposed", a, Inputs(0.0f, 0.0f, -x, -y)},
      {"forwards opposed, mids apart", a, Inputs(0.0f, 0.0f, -x, x)},
      {"forwards orthogonal", a, Inputs(0.0f, 0.0f, y, y)},
      {"forwards at the orthogonal tolerance", a, Inputs(0.0f, 0.0f, Vector3(0.2f, 1, 0), y)},
      {"forwards at the parallel tolerance", a, Inputs(0.0f, 0.0f, Vector3(-0.9f, 0, 0), y)},
      {"mids at the parallel tolerance", a, Inputs(0.0f, 0.0f, x, Vector3(0, 0.9f, 0))},
      {"NaN forward", a, Inputs(0.0f, 0.0f, Vector3(nan, 0, 0), y)},
      {"NaN mid", a, Inputs(0.0f, 0.0f, x, Vector3(0, nan, 0))},
      {"NaN position", a, Inputs(nan, 0.0f, x, y)},
      {"closed, camera facing, up camera facing", Inputs(0, 0, x, y, true, true, true), Inputs(0, 0, -x, y)},
      {"open, up camera facing only", Inputs(0, 0, x, y, false, false, true), Inputs(0, 0, y, -y)},
      {"the other edge's flags are not read", a, Inputs(0, 0, y, y, true, true, true)},
  };
  for (const auto& c : cases) ExpectSameFacts(c.a, c.b, t, c.name);
}

TEST(NavPairTests, FactBitsAreTheConnectionTestsFactsOnGeneratedPairs) {
  std::mt19937 random(15);
  // Directions from a few exact ones and their blends, so that many pairs fall near each threshold.
  std::uniform_int_distribution<int> pick(-2, 2);
  std::uniform_real_distribution<float> blend(-0.05f, 0.05f);
  const auto direction = [&] {
    // Each component is a multiple of 0.5 from -1 to 1; x and y are then shifted by up to 0.05,
    // while z stays exact.
    return Vector3(static_cast<float>(pick(random)) * 0.5f + blend(random),
                   static_cast<float>(pick(random)) * 0.5f + blend(random), static_cast<float>(pick(random)) * 0.5f);
  };
  const auto edge = [&] {
    // Coordinates reach about 0.2 either way, so distances fall on both sides of the 0.1 and 0.05
    // world tolerances.
    return Inputs(blend(random) * 4.0f, blend(random) * 4.0f, direction(), direction(), pick(random) > 0,
                  pick(random) > 0, pick(random) < 0);
  };
  const Tolerances tolerances[] = {{0.1f, 0.2f, 0.1f}, {0.05f, 0.01f, 0.3f}, {0.0f, 0.0f, 0.0f}};
  // The random stream runs on across the tolerances, so each gets fresh pairs, while the pair
  // number in the label starts again.
  for (const Tolerances& t : tolerances)
    for (int n = 0; n < 4000; ++n) ExpectSameFacts(edge(), edge(), t, "pair " + std::to_string(n));
}

}  // namespace
