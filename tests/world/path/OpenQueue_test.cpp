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
