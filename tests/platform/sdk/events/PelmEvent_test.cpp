/*
 * Drives the event hub from the outside: a test adds callbacks to one of the hub's events, raises
 * it through the matching Handle method and checks what the callbacks recorded. Together the cases
 * pin down the rules of a subscriber list, namely who is called after a throw, what a removal
 * matches and when a new subscriber starts to hear. Several cases also open a LogCapture before
 * the raise, because the log lines are part of what is promised. The last case changes the list
 * from several threads during raises and then checks its final size.
 */
#include "platform/sdk/events/PelmEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace Pelm {
namespace {

class PelmEventTest : public ::testing::Test {
 protected:
  PelmEvent& hub = PelmEvent::Instance();
};

// A target for bound-method delegates. Two objects of this type share the same method, so a
// removal that hits the right one shows that the object counts in the comparison.
struct ShareListener {
  std::vector<int> flags;
  void OnShare(const ShareRet& ret) { flags.push_back(ret.flag); }
};

TEST_F(PelmEventTest, SubscribersHearInOrderTheSameRecord) {
  // Addresses are kept instead of copies, so the checks below can tell that both callbacks were
  // handed the caller's own record.
  std::vector<const ShareRet*> seen;
  hub.ShareEvent.Add([&](const ShareRet& ret) { seen.push_back(&ret); });
  hub.ShareEvent.Add([&](const ShareRet& ret) { seen.push_back(&ret); });
  ShareRet ret;
  ret.flag = 0;
  hub.HandleShareNofify(ret);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &ret);
  EXPECT_EQ(seen[1], &ret);
}

TEST_F(PelmEventTest, AFailingSubscriberEndsTheRaiseWithAnErrorLine) {
  std::vector<std::string> calls;
  hub.ShareEvent.Add([&](const ShareRet&) {
    // Recorded before the throw, so the list shows that this callback ran even though it never
    // returns normally.
    calls.push_back("first");
    throw std::runtime_error("share handler broke");
  });
  hub.ShareEvent.Add([&](const ShareRet&) { calls.push_back("second"); });
  LogCapture capture;
  hub.HandleShareNofify(ShareRet());
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(capture.Count(LogLevel::Error, "share handler broke"), 1u) << capture.Dump();
  hub.HandleShareNofify(ShareRet());  // the next result is heard again from the start
  // The throwing callback is still subscribed: the second raise adds another "first" and again
  // stops before "second".
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PelmEventTest, TheCrashQueriesAnswerWithTheLastSubscriber) {
  EXPECT_EQ(hub.HandleCrashMessageNotify(), "");
  // Without a subscriber the data query answers none, while the text query above answers an empty
  // text.
  EXPECT_EQ(hub.HandleCrashDataNotify(), std::nullopt);
  hub.CrashReportMessageEvent.Add([] { return std::string("first"); });
  hub.CrashReportMessageEvent.Add([] { return std::string("second"); });
  EXPECT_EQ(hub.HandleCrashMessageNotify(), "second");
  hub.CrashReportDataEvent.Add([] { return std::vector<std::uint8_t>{1, 2}; });
  EXPECT_EQ(hub.HandleCrashDataNotify(), (std::vector<std::uint8_t>{1, 2}));
  hub.CrashReportMessageEvent.Add([]() -> std::string { throw std::runtime_error("no extra text"); });
  LogCapture capture;
  // A throw from the last subscriber makes the whole answer empty; it does not fall back to the
  // earlier "second".
  EXPECT_EQ(hub.HandleCrashMessageNotify(), "");
  EXPECT_EQ(capture.Count(LogLevel::Error, "no extra text"), 1u);
}

TEST_F(PelmEventTest, ASubscriberAddedDuringARaiseHearsOnlyTheNextOne) {
  int late = 0;
  hub.LoginEvent.Add([&](const LoginRet&) { hub.LoginEvent.Add([&](const LoginRet&) { ++late; }); });
  hub.HandleLoginNotify(LoginRet());
  EXPECT_EQ(late, 0);
  // The list is now the outer callback and one inner one. The outer adds a second inner, which
  // this raise does not reach, so late goes from 0 to 1 and not to 2.
  hub.HandleLoginNotify(LoginRet());
  EXPECT_EQ(late, 1);
}

TEST_F(PelmEventTest, RemovingTakesTheLastEqualCallbackAndIgnoresStrangers) {
  ShareListener a;
  ShareListener b;
  hub.ShareEvent.Add(ShareDelegate::Bind<&ShareListener::OnShare>(&a));
  hub.ShareEvent.Add(ShareDelegate::Bind<&ShareListener::OnShare>(&b));
  hub.ShareEvent.Add(ShareDelegate::Bind<&ShareListener::OnShare>(&a));  // added twice, called twice
  ShareDelegate stranger([](const ShareRet&) {});
  hub.ShareEvent.Remove(stranger);
  ShareRet ret;
  ret.flag = 1;
  hub.HandleShareNofify(ret);
  EXPECT_EQ(a.flags.size(), 2u);
  EXPECT_EQ(b.flags.size(), 1u);

  // A freshly bound delegate matches the stored one because both name the same object and method.
  hub.ShareEvent.Remove(ShareDelegate::Bind<&ShareListener::OnShare>(&a));  // the later of a's two
  hub.ShareEvent.Remove(ShareDelegate::Bind<&ShareListener::OnShare>(&b));
  const auto snapshot = hub.ShareEvent.Snapshot();
  ASSERT_TRUE(snapshot);
  ASSERT_EQ(snapshot->size(), 1u);
  hub.HandleShareNofify(ret);
  EXPECT_EQ(a.flags.size(), 3u);
  EXPECT_EQ(b.flags.size(), 1u);

  ShareDelegate lambda([&](const ShareRet&) { a.flags.push_back(-5); });
  hub.ShareEvent.Add(lambda);
  hub.ShareEvent.Remove(lambda);  // a copy of the same callable is equal to it
  hub.ShareEvent.Remove(ShareDelegate::Bind<&ShareListener::OnShare>(&a));
  EXPECT_FALSE(hub.ShareEvent.Snapshot());  // nobody listens: the list is none
}

TEST_F(PelmEventTest, CheckUlLogsItsRaise) {
  {
    // The inner block closes this capture before anyone subscribes, so the two raises are judged
    // by separate logs.
    LogCapture capture;
    hub.HandleCheckULNotify(CheckULRet());
    EXPECT_TRUE(capture.Contains("HandleCheckULNotify "));
    EXPECT_FALSE(capture.Contains("CheckULEvent"));
  }
  int heard = 0;
  hub.CheckULEvent.Add([&](const CheckULRet&) { ++heard; });
  LogCapture capture;
  hub.HandleCheckULNotify(CheckULRet());
  EXPECT_TRUE(capture.Contains("CheckULEvent"));
  EXPECT_EQ(heard, 1);
}

TEST_F(PelmEventTest, ARaiseWithoutSubscribersIsSilent) {
  LogCapture capture;
  hub.HandleLoginNotify(LoginRet());
  hub.HandleFeedbackNotify(1, "d");
  hub.HandleWebClose();
  hub.HandleReceiveNotificationResponse("u");
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
}

// Subscribing on several threads while the main thread raises: every change lands, every raise sees a
// whole list.
TEST_F(PelmEventTest, SubscribersChangeOnAnyThreadWhileRaising) {
  constexpr int kThreads = 4;
  constexpr int kChanges = 500;
  std::atomic<int> heard{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kChanges; ++i) {
        ShareDelegate callback([&](const ShareRet&) { heard.fetch_add(1, std::memory_order_relaxed); });
        hub.ShareEvent.Add(callback);
        if (i % 2 == 0) hub.ShareEvent.Remove(callback);
      }
    });
  // Raising has its own thread and goes on until done is set, which happens after the changing
  // threads have joined, so it can overlap their changes up to the last one.
  std::thread raiser([&] {
    while (!done.load()) hub.HandleShareNofify(ShareRet());
  });
  for (auto& thread : threads) thread.join();
  done = true;
  raiser.join();
  const auto snapshot = hub.ShareEvent.Snapshot();
  ASSERT_TRUE(snapshot);
  // Each thread adds 500 callbacks and takes back the 250 with an even i, so 4 * 500 / 2 = 1000
  // must remain; a lost add or removal would shift the count.
  EXPECT_EQ(snapshot->size(), static_cast<std::size_t>(kThreads * kChanges / 2));
}

}  // namespace
}  // namespace Pelm
