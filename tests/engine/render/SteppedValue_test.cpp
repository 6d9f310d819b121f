#include "engine/render/SteppedValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Wherever SteppedExactly says yes, every value of the run equals the chain of rounded additions bit for bit.
void ExpectMatchesChain(float v0, float d, int count) {
  float step = 0.0f;
  if (!SteppedExactly(v0, d, count, step)) return;
  float chained = v0;
  for (int i = 0; i < count; ++i, chained += d) {
    const float direct = v0 + static_cast<float>(i) * step;
    if (std::bit_cast<std::uint32_t>(direct) != std::bit_cast<std::uint32_t>(chained)) {
      ADD_FAILURE() << "start " << v0 << " step " << d << " count " << count << ": value " << i << " is " << direct
                    << ", the chain has " << chained;
      return;
    }
  }
}

TEST(SteppedValue, MatchesTheChainOnGeneratedRuns) {
  std::mt19937 random(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  int accepted = 0;
  for (int n = 0; n < 20000; ++n) {
    // Depth-like starts on both sides of powers of two, steps of every size up to the value's own.
    const float scale = std::ldexp(1.0f, static_cast<int>(random() % 12) - 4);
    float v0 = scale * uniform(0.98f, 2.02f);
    if (n % 5 == 0) v0 = -v0;
    const float d = scale * std::ldexp(uniform(-1.0f, 1.0f), -static_cast<int>(random() % 24));
    const int count = 1 + static_cast<int>(random() % 1500);
    ExpectMatchesChain(v0, d, count);
    float step = 0.0f;
    accepted += SteppedExactly(v0, d, count, step) ? 1 : 0;
  }
  EXPECT_GT(accepted, 10000);  // the common case is taken, or the fast path would never run
}

// Runs that end exactly on, or one step past, a power of two; steps exactly half a grid spacing (a tie), just
// off it, and whole multiples of it; a zero step.
TEST(SteppedValue, EdgesOfTheRangeAndTies) {
  const float ulpAt1 = std::ldexp(1.0f, -23);  // the grid spacing of [1, 2)
  struct Run {
    float v0, d;
    int count;
    bool exact;  // whether it may be computed directly
  };
  const Run runs[] = {
      {1.5f, 0.0f, 100, true},
      {1.5f, ulpAt1 * 0.5f, 10, false},                     // a tie: the chain alternates with the parity
      {1.5f, ulpAt1 * 0.5f + ulpAt1 * 0x1p-10f, 10, true},  // just past a tie rounds up every time
      {1.5f, -ulpAt1 * 3.0f, 1000, true},
      {1.0f, ulpAt1, 10, false},                            // the lowest value of its exponent
      {1.0f + ulpAt1, -ulpAt1, 2, false},                   // steps down onto 1.0
      {1.0f + 2 * ulpAt1, -ulpAt1, 2, true},
      {2.0f - ulpAt1, ulpAt1, 2, false},                    // steps up onto 2.0
      {2.0f - 2 * ulpAt1, ulpAt1, 2, true},
      {-1.5f, ulpAt1 * 3.0f, 1000, true},
      {-1.5f, 0.25f, 2, true},
      {-1.5f, 0.25f, 3, false},                             // reaches -1.0
      {1.5f, std::numeric_limits<float>::infinity(), 2, false},
      {1.5f, std::numeric_limits<float>::quiet_NaN(), 2, false},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, 2, false},
      {std::numeric_limits<float>::denorm_min(), 0.0f, 2, false},
      {0.0f, 0.0f, 2, false},
  };
  for (const Run& run : runs) {
    float step = 0.0f;
    EXPECT_EQ(SteppedExactly(run.v0, run.d, run.count, step), run.exact) << run.v0 << " by " << run.d << " x" << run.count;
    ExpectMatchesChain(run.v0, run.d, run.count);
  }
}

// One stepper over many rows answers each row as SteppedExactly alone, while the rows' starts move between
// exponents, cross zero, fall to the unusable ones and come back.
TEST(SteppedValue, RowsShareOneStepAcrossExponents) {
  std::mt19937 random(9);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int n = 0; n < 200; ++n) {
    const float d = std::ldexp(uniform(-1.0f, 1.0f), -static_cast<int>(random() % 20));
    SteppedRows rows(d);
    for (int row = 0; row < 60; ++row) {
      float v0 = std::ldexp(uniform(0.9f, 2.1f), static_cast<int>(random() % 5) - 2);
      if (row % 7 == 3) v0 = -v0;
      if (row % 13 == 6) v0 = row % 2 == 0 ? 0.0f : std::numeric_limits<float>::denorm_min();
      if (row % 17 == 8) v0 = std::ldexp(1.0f, static_cast<int>(random() % 5) - 2);  // a power of two
      const int count = row % 11 == 0 ? 0 : 1 + static_cast<int>(random() % 400);
      float alone = -1.0f, shared = -2.0f;
      const bool exactAlone = SteppedExactly(v0, d, count, alone);
      ASSERT_EQ(rows.Exactly(v0, count, shared), exactAlone) << v0 << " by " << d << " x" << count;
      if (exactAlone) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(shared), std::bit_cast<std::uint32_t>(alone));
      }
    }
  }
}

}  // namespace
