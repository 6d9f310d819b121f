#include <gtest/gtest.h>

#include "movers/motion/Momentum.h"

namespace {

TEST(MomentumTest, RateOverTheLastFifthOfASecond) {
  struct Sample {
    float time, value;
  };
  struct Row {
    const char* name;
    std::vector<Sample> samples;
    float now;
    float momentum;
  };
  const Row rows[] = {
      {"no samples", {}, 1.0f, 0.0f},
      {"one sample", {{0.5f, 3.0f}}, 0.5f, 0.0f},
      {"one sample read later", {{0.5f, 3.0f}}, 0.6f, 0.0f},
      {"steady rate", {{0.0f, 0.0f}, {0.1f, 1.0f}}, 0.1f, 10.0f},
      {"read later: the newest value counts at now", {{0.0f, 0.0f}, {0.1f, 1.0f}}, 0.2f, 5.0f},
      {"older than 0.2 s is dropped", {{0.0f, 9.0f}, {0.1f, 0.0f}, {0.25f, 3.0f}}, 0.25f, 20.0f},
      {"no change", {{0.0f, 2.0f}, {0.1f, 2.0f}}, 0.1f, 0.0f},
      {"falling", {{0.0f, 2.0f}, {0.05f, 1.0f}}, 0.05f, -20.0f},
  };
  for (const Row& row : rows) {
    Momentum momentum;
    for (const Sample& s : row.samples) momentum.AddDatum(s.time, s.value);
    EXPECT_FLOAT_EQ(momentum.GetMomentum(row.now), row.momentum) << row.name;
  }
}

TEST(MomentumTest, ReadingKeepsTheSampleItNotesAndClearingEmptiesTheHistory) {
  Momentum momentum;
  momentum.AddDatum(0.0f, 0.0f);
  momentum.AddDatum(0.1f, 1.0f);
  EXPECT_FLOAT_EQ(momentum.GetMomentum(0.2f), 5.0f);
  EXPECT_EQ(momentum.count(), 3u);
  EXPECT_FLOAT_EQ(momentum.newest().time, 0.2f);
  // Rereading at the same moment notes nothing new and answers the same.
  EXPECT_FLOAT_EQ(momentum.GetMomentum(0.2f), 5.0f);
  EXPECT_EQ(momentum.count(), 3u);
  momentum.ClearMomentum();
  EXPECT_EQ(momentum.count(), 0u);
  EXPECT_FLOAT_EQ(momentum.GetMomentum(0.3f), 0.0f);
}

TEST(MomentumTest, HistoryStaysBoundedWhateverFeedsOrReadsIt) {
  // A sensor polling an idle history every frame, never fed.
  Momentum polled;
  polled.AddDatum(0.0f, 1.0f);
  for (int frame = 1; frame <= 20000; ++frame) polled.GetMomentum(static_cast<float>(frame) / 60.0f);
  EXPECT_LE(polled.count(), Momentum::CAPACITY);
  // Paused time: every sample lands at the same moment, so none is ever old enough to drop.
  Momentum paused;
  for (int frame = 0; frame < 20000; ++frame) paused.AddDatum(3.0f, static_cast<float>(frame));
  EXPECT_EQ(paused.count(), Momentum::CAPACITY);
  EXPECT_FLOAT_EQ(paused.newest().val, 19999.0f);
  EXPECT_FLOAT_EQ(paused.oldest().val, 19500.0f);
  // A full ring still measures over what it holds.
  Momentum fast;
  for (int i = 0; i < 1000; ++i) fast.AddDatum(static_cast<float>(i) * 0.0001f, static_cast<float>(i));
  EXPECT_EQ(fast.count(), Momentum::CAPACITY);
  EXPECT_NEAR(fast.GetMomentum(0.0999f), 10000.0f, 1.0f);
}

}  // namespace
