/*
 * Checks that the engine's call log stays within twice kKeptCalls entries while the newest
 * kKeptCalls remain, in order. The log is static state that outlives a test, so the fixture resets
 * it on both sides.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class AudioCallLogTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioEngine::Reset();
  }
  void TearDown() override {
    AudioEngine::Reset();
    EngineTest::TearDown();
  }
};

// A long session posts sound every frame; the log keeps the recent calls, in order, and stays bounded.
TEST_F(AudioCallLogTest, ALongSessionKeepsOnlyTheRecentCallsInOrder) {
  const int posted = static_cast<int>(AudioEngine::kKeptCalls) * 5 + 7;
  for (int i = 0; i < posted; ++i) AudioEngine::SetGlobalParameter("p" + std::to_string(i), static_cast<float>(i));
  const auto& calls = AudioEngine::calls();
  ASSERT_GE(calls.size(), AudioEngine::kKeptCalls);
  EXPECT_LE(calls.size(), 2 * AudioEngine::kKeptCalls);
  EXPECT_EQ(calls.back().name, "p" + std::to_string(posted - 1));
  // A call's value is its index, so steps of exactly 1 prove that nothing between the oldest kept
  // call and the newest was lost or reordered.
  for (std::size_t i = 1; i < calls.size(); ++i) ASSERT_EQ(calls[i].value, calls[i - 1].value + 1.0f) << i;
}

TEST_F(AudioCallLogTest, AShortRunKeepsEveryCall) {
  AudioEngine::PostEvent("first", nullptr);
  for (int i = 0; i < 1000; ++i) AudioEngine::SetGlobalParameter("level", 0.5f);
  AudioEngine::PostEvent("last", nullptr);
  // 1 + 1000 + 1 calls. PostedEvents leaves out the parameter calls between the two events.
  ASSERT_EQ(AudioEngine::calls().size(), 1002u);
  EXPECT_EQ(AudioEngine::calls().front().name, "first");
  EXPECT_EQ(AudioEngine::PostedEvents(), (std::vector<std::string>{"first", "last"}));
}

}  // namespace
