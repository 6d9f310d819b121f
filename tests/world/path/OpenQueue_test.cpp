#include "world/path/OpenQueue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace {

using Key = std::uint64_t;
using Plain = std::priority_queue<Key, std::vector<Key>, std::greater<Key>>;

// Pushes and takes alike on the queue and a plain heap, and compares every smallest key.
void ExpectSameOrder(OpenQueue& queue, const std::vector<Key>& pushes, std::mt19937& random) {
  Plain plain;
  std::size_t next = 0;
  while (next < pushes.size() || !plain.empty()) {
    if (next < pushes.size() && (plain.empty() || random() % 3 != 0)) {
      queue.push(pushes[next]);
      plain.push(pushes[next]);
      ++next;
      continue;
    }
    ASSERT_FALSE(queue.empty());
    ASSERT_EQ(queue.top(), plain.top()) << "after " << next << " pushes";
    queue.pop();
    plain.pop();
  }
  EXPECT_TRUE(queue.empty());
}

TEST(OpenQueueTest, HandsOutTheSmallestKeyFirstWhateverIsPushedBetween) {
  std::mt19937 random(5);
  struct Case {
    const char* what;
    std::function<Key(Key order)> key;
    Key count = 2000;  // more than a small heap holds, unless told
  };
  // The search's keys: a priority's bits above the order they were pushed in.
  auto priority = [](float value, Key order) { return (Key{std::bit_cast<std::uint32_t>(value)} << 32) | order; };
  std::uniform_real_distribution<float> spread(1.0f, 60.0f);
  const Case cases[] = {
      {"spread priorities", [&](Key order) { return priority(spread(random), order); }},
      {"few priorities: ties by order", [&](Key order) { return priority(static_cast<float>(random() % 4 + 1), order); }},
      {"rising, as a consistent estimate gives",
       [&](Key order) { return priority(1.0f + static_cast<float>(order) * 0.01f + static_cast<float>(random() % 100) * 0.001f, order); }},
      {"any 64 bits, the top one too", [&](Key) { return (Key{random()} << 32) ^ Key{random()}; }},
      {"the same keys again and again", [&](Key) { return Key{random() % 40} << 50; }},
      {"few enough for the small heap alone", [&](Key order) { return priority(spread(random), order); }, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenQueue queue;
    for (int round = 0; round < 3; ++round) {  // and again after emptying it, from the lowest keys
      std::vector<Key> pushes;
      for (Key order = 0; order < c.count; ++order) pushes.push_back(c.key(order));
      ExpectSameOrder(queue, pushes, random);
    }
  }
}

TEST(OpenQueueTest, KeysBelowTheLastTakenComeOutBeforeEveryOther) {
  // 50 is taken, then 10 and 40 arrive below it: they are the next two, in order, before 60.
  OpenQueue queue;
  for (Key key : {Key{50}, Key{60}, Key{70}}) queue.push(key);
  EXPECT_EQ(queue.top(), 50u);
  queue.pop();
  queue.push(40);
  queue.push(10);
  queue.push(65);
  std::vector<Key> taken;
  while (!queue.empty()) {
    taken.push_back(queue.top());
    queue.pop();
  }
  EXPECT_EQ(taken, (std::vector<Key>{10, 40, 60, 65, 70}));
}

TEST(OpenQueueTest, ClearingForgetsKeysAndTheLastTaken) {
  OpenQueue queue;
  queue.push(Key{1} << 40);
  queue.push(Key{3} << 40);
  EXPECT_EQ(queue.top(), Key{1} << 40);
  queue.pop();
  queue.push(5);  // below the last taken
  queue.clear();
  EXPECT_TRUE(queue.empty());
  // Small keys after a clear are bucketed from zero again, and none of the old ones is left.
  queue.push(7);
  queue.push(2);
  EXPECT_EQ(queue.top(), 2u);
  queue.pop();
  EXPECT_EQ(queue.top(), 7u);
  queue.pop();
  EXPECT_TRUE(queue.empty());
}

}  // namespace

namespace {

// A key of the given band (its top 16 bits), told apart from others of its band by order.
Key InBand(Key band, Key order) { return (band << 48) | order; }

TEST(OpenQueueTest, BandsBeyondTheRingComeOutInOrderWhenItReachesThem) {
  // Each case pushes its keys in turn; kTake takes the smallest, on the queue and a plain heap alike, and the
  // rest is taken at the end. 100 keys of band 10 first spread the queue from band 10, whose ring reaches
  // 1,023 bands above it.
  constexpr Key kTake = ~Key{0};
  const std::vector<Key> takeSpread(100, kTake);
  struct Case {
    const char* what;
    std::vector<std::vector<Key>> steps;
  };
  const Case cases[] = {
      {"a far band only", {{InBand(5000, 1)}}},
      {"a far band below one listed after the ring moved",
       {{InBand(1100, 1), InBand(600, 2)}, takeSpread, {kTake, InBand(1200, 3), InBand(1100, 4), InBand(700, 5)}}},
      {"the ring's very edge", {{InBand(1033, 1), InBand(1034, 2), InBand(1032, 3), InBand(12, 4)}, takeSpread, {kTake, InBand(1033, 5)}}},
      {"a lower band after the ring moved to far ones",
       {{InBand(1034, 1), InBand(1040, 2)}, takeSpread, {kTake, InBand(500, 3), InBand(1034, 4)}}},
      {"far bands on both sides of a second ring",
       {{InBand(9000, 1), InBand(3000, 2), InBand(3900, 3)}, takeSpread, {kTake, InBand(2000, 4), InBand(4100, 5), InBand(11, 6), InBand(9, 7)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenQueue queue;
    Plain plain;
    auto take = [&] {
      ASSERT_FALSE(queue.empty());
      ASSERT_EQ(queue.top(), plain.top());
      queue.pop();
      plain.pop();
    };
    for (Key order = 0; order < 100; ++order) {
      queue.push(InBand(10, 100 + order));
      plain.push(InBand(10, 100 + order));
    }
    for (const std::vector<Key>& step : c.steps)
      for (Key key : step) {
        if (key == kTake) {
          take();
          continue;
        }
        queue.push(key);
        plain.push(key);
      }
    while (!plain.empty() && !::testing::Test::HasFatalFailure()) take();
    EXPECT_TRUE(queue.empty());
  }
}

TEST(OpenQueueTest, ASearchLikeStreamOverManyOctavesMatchesAPlainHeap) {
  // Each key taken pushes a few near it, some below it, as a search's front does; the priorities climb
  // through far more octaves than the ring holds.
  std::mt19937 random(11);
  OpenQueue queue;
  for (int round = 0; round < 3; ++round) {
    Plain plain;
    Key order = 0;
    auto push = [&](float priority) {
      const Key key = (Key{std::bit_cast<std::uint32_t>(priority)} << 32) | order++;
      queue.push(key);
      plain.push(key);
    };
    for (int i = 0; i < 200; ++i) push(1.0f + static_cast<float>(random() % 1000) * 0.01f);
    while (!plain.empty()) {
      ASSERT_EQ(queue.top(), plain.top()) << "round " << round << " after " << order << " pushes";
      const float taken = std::bit_cast<float>(static_cast<std::uint32_t>(plain.top() >> 32));
      queue.pop();
      plain.pop();
      if (order < 20000)
        for (int k = 0; k < 2; ++k) push(taken * (0.9f + static_cast<float>(random() % 100) * 0.05f));
    }
    EXPECT_TRUE(queue.empty());
    queue.clear();
  }
}

}  // namespace
