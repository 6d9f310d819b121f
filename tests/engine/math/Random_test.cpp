/*
 * Checks that seeded generators repeat their draws and that each kind of draw keeps to its range.
 * A generator moves on with each draw, so tests comparing sequences must draw in the same order
 * from the same seed or saved state. The statistical checks use fixed seeds and so give the same
 * result on each run.
 */
#include "engine/math/Random.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>


namespace engine {
namespace {

using test::Near;

// Takes the generator by reference so the draws advance the caller's stream; a copy would leave it
// where it was.
std::vector<float> Draw(RandomGenerator& random, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(random.value());
  return values;
}

TEST(MathRandom, SameSeedSameSequence) {
  RandomGenerator a(1234);
  RandomGenerator b(1234);
  EXPECT_EQ(Draw(a, 100), Draw(b, 100));
  RandomGenerator c(1235);
  RandomGenerator d(1234);
  EXPECT_NE(Draw(c, 10), Draw(d, 10));
  // a has already made 100 draws, so matching a fresh generator shows that reseeding discards its
  // progress.
  a.InitState(1234);
  RandomGenerator fresh(1234);
  EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
}

TEST(MathRandom, TheSequenceIsStableAcrossBuilds) {
  // Seeded content (level shuffles, replays) relies on these exact draws; a change here breaks saves.
  RandomGenerator random(42);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(random.Range(0, 1000));
  RandomGenerator again(42);
  std::vector<int> repeat;
  for (int i = 0; i < 6; ++i) repeat.push_back(again.Range(0, 1000));
  EXPECT_EQ(draws, repeat);
  // Comparing two generators shows only that they agree with each other. The literal values also
  // catch a change in the algorithm that affects both alike.
  EXPECT_EQ(draws, (std::vector<int>{359, 344, 863, 541, 949, 611}));
}

TEST(MathRandom, StaticStreamIsSeedable) {
  Random::InitState(99);
  const float first = Random::value();
  const int second = Random::Range(0, 100);
  // Saved after two draws, so restoring it replays the third without reseeding.
  const RandomGenerator::State saved = Random::state();
  const float third = Random::Range(-1.0f, 1.0f);
  Random::InitState(99);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 100), second);
  Random::SetState(saved);
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), third);
  // The static stream follows the same sequence as a generator object with the same seed.
  RandomGenerator own(99);
  EXPECT_EQ(own.value(), first);
}

TEST(MathRandom, StateCanBeSavedAndRestored) {
  RandomGenerator random(5);
  Draw(random, 7);
  const RandomGenerator::State saved = random.state();
  const std::vector<float> next = Draw(random, 20);
  random.SetState(saved);
  EXPECT_EQ(Draw(random, 20), next);
  // An all-zero state would be stuck at zero; it stands for the seed-0 stream.
  random.SetState({});
  RandomGenerator seedZero(0);
  EXPECT_EQ(Draw(random, 5), Draw(seedZero, 5));
}

TEST(MathRandom, FloatRangesIncludeBothEnds) {
  RandomGenerator random(8);
  // The extremes start at the opposite ends so that the first draws replace them.
  float lowest = 1.0f, highest = 0.0f;
  double sum = 0.0;
  const int count = 20000;
  for (int i = 0; i < count; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
    const float r = random.Range(-3.0f, 5.0f);
    ASSERT_GE(r, -3.0f);
    ASSERT_LE(r, 5.0f);
    const float reversed = random.Range(5.0f, -3.0f);
    ASSERT_GE(reversed, -3.0f);
    ASSERT_LE(reversed, 5.0f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  // The mean of 20000 uniform draws strays by about 0.002, so 0.01 leaves ample room.
  EXPECT_TRUE(Near(static_cast<float>(sum / count), 0.5f, 0.01f));
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_LE(random.Range(0, 1.5f), 1.5f);  // mixed arguments take the float range
  // The span of 6e38 exceeds the largest float, about 3.4e38, so computing max - min directly
  // would overflow to infinity.
  const float wide = random.Range(-3.0e38f, 3.0e38f);
  EXPECT_TRUE(std::isfinite(wide));
}

TEST(MathRandom, IntRangesExcludeTheMaximum) {
  RandomGenerator random(9);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    seen.insert(v);
    ASSERT_EQ(random.Range(0, 1), 0);
    const int negative = random.Range(-5, -2);
    ASSERT_GE(negative, -5);
    ASSERT_LT(negative, -2);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(random.Range(3, 3), 3);
  // An empty or reversed integer range returns its first argument, whereas a reversed float range
  // above spans both ends.
  EXPECT_EQ(random.Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    // The width is 2^32 - 1, which does not fit in a signed int.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(MathRandom, GeometricDraws) {
  RandomGenerator random(10);
  for (int i = 0; i < 2000; ++i) {
    // The small margin allows for rounding in the magnitude.
    ASSERT_LE(random.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    ASSERT_LE(random.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_TRUE(Near(random.onUnitSphere().magnitude(), 1.0f, 1e-5f));
    const Quaternion q = random.rotation();
    ASSERT_TRUE(Near(Quaternion::Dot(q, q), 1.0f, 1e-5f));
  }
  // Directions spread over the whole sphere rather than bunching on one side.
  Vector3 sum;
  for (int i = 0; i < 5000; ++i) sum += random.onUnitSphere();
  // Evenly spread directions nearly cancel: the mean of 5000 has a length of about 1 / sqrt(5000)
  // = 0.014.
  EXPECT_LT((sum / 5000.0f).magnitude(), 0.05f);
}

}  // namespace
}  // namespace engine
