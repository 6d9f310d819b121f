#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/bridge/BridgeTest.h"

// The ThreadSanitizer build sends the full load; the everyday build a share of it.
#ifndef BRISEL_SDK_STRESS_MESSAGES
#define BRISEL_SDK_STRESS_MESSAGES 5000
#endif

using Pelm::MessageCenter;

namespace {

using MessageCenterThreadsTest = BridgeTest;

// Eight SDK threads send at once while the main thread runs frames: every message arrives, once, each
// thread's in the order it sent them.
TEST_F(MessageCenterThreadsTest, ProducersOnManyThreadsLoseNothingAndKeepTheirOrder) {
  constexpr int kThreads = 8;
  constexpr int kMessages = BRISEL_SDK_STRESS_MESSAGES;
  MessageCenter::Instance();
  // Every dispatch logs its message; the count of them is not what this test reads.
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

  std::vector<int> next(kThreads, 0);
  int received = 0;
  int outOfOrder = 0;
  hub.FeedbackEvent.Add([&](int thread, const std::string& sequence) {
    if (thread < 0 || thread >= kThreads || std::stoi(sequence) != next[thread]) ++outOfOrder;
    if (thread >= 0 && thread < kThreads) next[thread] = std::stoi(sequence) + 1;
    ++received;
  });

  std::atomic<int> failedAnswers{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([t, &failedAnswers] {
      const std::string head = R"({"PelmMethod":"OnFeedbackNotify","flag":)" + std::to_string(t) + R"(,"desc":")";
      for (int i = 0; i < kMessages; ++i)
        if (!Deliver(head + std::to_string(i) + "\"}").empty()) failedAnswers.fetch_add(1);
    });

  constexpr int kTotal = kThreads * kMessages;
  // Each frame takes one message; frames run while the producers are still sending.
  for (int frame = 0; frame < kTotal && received < kTotal; ++frame) Frame();
  for (auto& producer : producers) producer.join();
  while (received < kTotal) {
    const int before = received;
    Frame();
    if (received == before) break;  // the queue ran dry early: something was lost
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);

  EXPECT_EQ(received, kTotal);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(failedAnswers.load(), 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kMessages) << "thread " << t;
}

// The crash reporter asks on its own threads while the game subscribes and the main thread dispatches.
TEST_F(MessageCenterThreadsTest, CrashQueriesOnManyThreadsAnswerWhileTheGameSubscribes) {
  MessageCenter::Instance();
  hub.CrashReportMessageEvent.Add([] { return std::string("extra"); });
  std::atomic<int> wrong{0};
  std::vector<std::thread> askers;
  for (int t = 0; t < 4; ++t)
    askers.emplace_back([&wrong] {
      for (int i = 0; i < 500; ++i) {
        const std::string answer = Deliver(R"({"PelmMethod":"OnCrashExtMessageNotify"})");
        if (answer != "extra") wrong.fetch_add(1);
        Deliver(R"({"PelmMethod":"OnWebClose"})");
      }
    });
  int closes = 0;
  hub.OnWebCloseEvent.Add([&] { ++closes; });
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  for (int i = 0; i < 200; ++i) {
    Pelm::OnWebCloseDelegate extra([] {});
    hub.OnWebCloseEvent.Add(extra);
    Frame();
    hub.OnWebCloseEvent.Remove(extra);
  }
  for (auto& asker : askers) asker.join();
  while (closes < 2000) Frame();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(closes, 2000);
}

}  // namespace
