/*
 * Tests the bridge that carries JSON messages from the native SDK to the game's events. A text
 * enters through Deliver; a cheap flat reading finds its PelmMethod, and the message is then
 * either answered at once on the calling thread, as the crash queries are, or queued with an empty
 * answer. Once MessageCenter::Instance() has made the bridge, each frame takes one queued message,
 * reads it as full JSON and calls the handler of that name, which raises an event on the shared
 * hub. Tests therefore subscribe, deliver, run frames and then look at what was heard or logged.
 * The last part covers canned results, which exist in developer builds only.
 */
#include "platform/sdk/bridge/MessageCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Files.h"
#include "platform/sdk/bridge/BridgeTest.h"
#include "support/TempDataRoot.h"

using engine::LogCapture;
using engine::LogLevel;
using Pelm::MessageCenter;

namespace {

// Every event but the crash-report queries, each noting its own name when raised.
void ListenToEverything(Pelm::PelmEvent& hub, std::vector<std::string>& fired) {
  using namespace Pelm;
  // The generic parameter pack lets one lambda fit events of any signature. The list is captured
  // by reference, so it must outlive the subscriptions.
  auto note = [&fired](const char* name) { return [&fired, name](const auto&...) { fired.push_back(name); }; };
  // Subscribing to so many events at once is what lets a test see a wrong or additional event, not
  // just the absence of the right one. A handler whose event is missing here would look as if it
  // raised nothing.
  hub.LoginEvent.Add(note("LoginEvent"));
  hub.ChannelPermissionAuthEvent.Add(note("ChannelPermissionAuthEvent"));
  hub.CheckULEvent.Add(note("CheckULEvent"));
  hub.WakeupEvent.Add(note("WakeupEvent"));
  hub.ShareEvent.Add(note("ShareEvent"));
  hub.RelationEvent.Add(note("RelationEvent"));
  hub.NearbyEvent.Add(note("NearbyEvent"));
  hub.LocateEvent.Add(note("LocateEvent"));
  hub.OnLocationGotCountryFromIPEvent.Add(note("OnLocationGotCountryFromIPEvent"));
  hub.OnLocationGetIPInfoEvent.Add(note("OnLocationGetIPInfoEvent"));
  hub.FeedbackEvent.Add(note("FeedbackEvent"));
  hub.ShowADEvent.Add(note("ShowADEvent"));
  hub.ADBackPressedEvent.Add(note("ADBackPressedEvent"));
  hub.QueryGroupEvent.Add(note("QueryGroupEvent"));
  hub.CreateYqGroupEvent.Add(note("CreateYqGroupEvent"));
  hub.JoinYqGroupEvent.Add(note("JoinYqGroupEvent"));
  hub.JoinKavoGroupEvent.Add(note("JoinKavoGroupEvent"));
  hub.QueryYqGroupStatusEvent.Add(note("QueryYqGroupStatusEvent"));
  hub.BindGroupEvent.Add(note("BindGroupEvent"));
  hub.UnbindGroupEvent.Add(note("UnbindGroupEvent"));
  hub.QueryKavoGroupKeyEvent.Add(note("QueryKavoGroupKeyEvent"));
  hub.OnCreateGroupV2Event.Add(note("OnCreateGroupV2Event"));
  hub.OnJoinGroupV2Event.Add(note("OnJoinGroupV2Event"));
  hub.QueryGroupInfoV2Event.Add(note("QueryGroupInfoV2Event"));
  hub.UnbindGroupV2Event.Add(note("UnbindGroupV2Event"));
  hub.GetGroupCodeV2Event.Add(note("GetGroupCodeV2Event"));
  hub.QueryBindGuildV2Event.Add(note("QueryBindGuildV2Event"));
  hub.BindExistGroupV2Event.Add(note("BindExistGroupV2Event"));
  hub.GetGroupListV2Event.Add(note("GetGroupListV2Event"));
  hub.RemindGuildLeaderV2Event.Add(note("RemindGuildLeaderV2Event"));
  hub.RealNameAuthEvent.Add(note("RealNameAuthEvent"));
  hub.WebviewEvent.Add(note("WebviewEvent"));
  hub.AddYqCardEvent.Add(note("AddYqCardEvent"));
  hub.CheckUpdateEvent.Add(note("CheckUpdateEvent"));
  hub.DownloadAppProgressEvent.Add(note("DownloadAppProgressEvent"));
  hub.DownloadAppStateEvent.Add(note("DownloadAppStateEvent"));
  hub.DownloadTarvoProgressEvent.Add(note("DownloadTarvoProgressEvent"));
  hub.DownloadTarvoStateEvent.Add(note("DownloadTarvoStateEvent"));
  hub.OnJsCallbackEvent.Add(note("OnJsCallbackEvent"));
  hub.OnWebProgressChangedEvent.Add(note("OnWebProgressChangedEvent"));
  hub.OnWebCloseEvent.Add(note("OnWebCloseEvent"));
  hub.ReceiveNotificationResponseEvent.Add(note("ReceiveNotificationResponseEvent"));
}

// The members go in as they are, without escaping, so pass finished JSON without outer braces:
// method M with "flag":0 gives {"PelmMethod":"M","flag":0}. Tests also use this to build broken
// JSON on purpose.
std::string Message(const std::string& method, const std::string& members = "") {
  return R"({"PelmMethod":")" + method + "\"" + (members.empty() ? "" : "," + members) + "}";
}

// The fixture does not make the bridge during set-up; each test calls Bridge() when it wants one,
// because messages that arrive earlier are a case of their own.
class MessageCenterTest : public BridgeTest {
 protected:
  MessageCenter* Bridge() { return MessageCenter::Instance(); }
};

TEST_F(MessageCenterTest, ALoginFromAnotherThreadIsHeardOnTheMainThreadInTheNextFrame) {
  Bridge();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<Pelm::LoginRet> heard;
  std::thread::id heardOn;
  hub.LoginEvent.Add([&](const Pelm::LoginRet& ret) {
    heard.push_back(ret);
    heardOn = std::this_thread::get_id();
  });
  std::string answer = "unset";
  std::thread sdk([&] { answer = Deliver(Message("OnLoginNotify", R"("flag":0,"platform":2,"open_id":"o1")")); });
  // Joining first ensures that the message is queued before the frame below, and that reading the
  // answer here does not race with the thread that writes it.
  sdk.join();
  // A queued message has no result yet, so its sender gets an empty text.
  EXPECT_EQ(answer, "");
  EXPECT_TRUE(heard.empty());  // nothing reaches the game outside a frame
  Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].flag, 0);
  EXPECT_EQ(heard[0].platform, 2);
  EXPECT_EQ(heard[0].open_id, "o1");
  EXPECT_EQ(heardOn, mainThread);
}

TEST_F(MessageCenterTest, ABurstTakesOneFrameAMessageInArrivalOrder) {
  Bridge();
  std::vector<std::string> heard;
  hub.OnJsCallbackEvent.Add([&](const std::string& params) { heard.push_back(params); });
  // The three messages are queued before any frame runs, so draining more than one of them in a
  // frame would break the count in the loop.
  for (int i = 0; i < 3; ++i) Deliver(Message("OnJsCallback", R"("params":")" + std::to_string(i) + "\""));
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    Frame();
    ASSERT_EQ(heard.size(), frame);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"0", "1", "2"}));
  // One more frame on the empty queue shows that a message is not dispatched twice.
  Frame();
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MessageCenterTest, MessagesBeforeTheBridgeExistsWaitForIt) {
  int heard = 0;
  hub.OnWebCloseEvent.Add([&] { ++heard; });
  Deliver(Message("OnWebClose"));
  Deliver(Message("OnWebClose"));
  // The queue does not depend on the bridge object, but nothing drains it until that object
  // exists.
  Frames(3);
  EXPECT_EQ(heard, 0);
  Bridge();
  // Two messages need two frames; the third would reveal a repeat.
  Frames(3);
  EXPECT_EQ(heard, 2);
}

TEST_F(MessageCenterTest, EveryHandlerRaisesItsOwnEvent) {
  // Rows without members belong to handlers that raise their event even when the message holds
  // nothing but the method. The others name members that their handler insists on, so leaving one
  // out would turn the event into a logged error.
  const struct {
    const char* handler;
    const char* members;
    const char* event;
  } cases[] = {
      {"OnLoginNotify", "", "LoginEvent"},
      {"OnChannelPermissionAuthNotify", "", "ChannelPermissionAuthEvent"},
      {"OnCheckULNotify", "", "CheckULEvent"},
      {"OnWakeupNotify", "", "WakeupEvent"},
      {"OnShareNotify", "", "ShareEvent"},
      {"OnRelationNotify", "", "RelationEvent"},
      {"OnLocationNotify", "", "NearbyEvent"},
      {"OnLocationGotNotify", "", "LocateEvent"},
      {"OnLocationGotCountryFromIPNotify", "", "OnLocationGotCountryFromIPEvent"},
      {"OnLocationGetIPInfoNotify", "", "OnLocationGetIPInfoEvent"},
      {"OnFeedbackNotify", R"("flag":0,"desc":"d")", "FeedbackEvent"},
      {"OnADNotify", "", "ShowADEvent"},
      {"OnQueryGroupInfoNotify", "", "QueryGroupEvent"},
      {"OnJoinYqGroupNotify", "", "JoinYqGroupEvent"},
      {"OnCreateYqGroupNotify", "", "CreateYqGroupEvent"},
      {"OnRealNameAuthNotify", "", "RealNameAuthEvent"},
      {"OnJoinKavoGroupNotify", "", "JoinKavoGroupEvent"},
      {"OnQueryYqGroupStatusNotify", "", "QueryYqGroupStatusEvent"},
      {"OnWebviewNotify", "", "WebviewEvent"},
      {"OnQueryGroupKeyNotify", "", "QueryKavoGroupKeyEvent"},
      {"OnBindGroupNotify", "", "BindGroupEvent"},
      {"OnUnbindGroupNotify", "", "UnbindGroupEvent"},
      {"OnCreateGroupV2Notify", "", "OnCreateGroupV2Event"},
      {"OnJoinGroupV2Notify", "", "OnJoinGroupV2Event"},
      {"OnQueryGroupInfoV2Notify", "", "QueryGroupInfoV2Event"},
      {"OnUnbindGroupV2Notify", "", "UnbindGroupV2Event"},
      {"OnGetGroupCodeV2Notify", "", "GetGroupCodeV2Event"},
      {"OnQueryBindGuildV2Notify", "", "QueryBindGuildV2Event"},
      {"OnBindExistGroupV2Notify", "", "BindExistGroupV2Event"},
      {"OnGetGroupListV2Notify", "", "GetGroupListV2Event"},
      {"OnRemindGuildLeaderV2Notify", "", "RemindGuildLeaderV2Event"},
      {"OnJsCallback", R"("params":"p")", "OnJsCallbackEvent"},
      {"OnWebProgressChanged", R"("url":"u","progress":0.5)", "OnWebProgressChangedEvent"},
      {"OnWebClose", "", "OnWebCloseEvent"},
      {"OnADBackPressedNotify", "", "ADBackPressedEvent"},
      {"OnAddYqCardNotify", "", "AddYqCardEvent"},
      {"OnCheckNeedUpdateInfo",
       R"("newApkSize":1,"newFeature":"f","patchSize":2,"status":0,"updateDownloadUrl":"u","updateMethod":1)",
       "CheckUpdateEvent"},
      {"OnDownloadAppProgressChanged", R"("receiveDataLen":1,"totalDataLen":2)", "DownloadAppProgressEvent"},
      {"OnDownloadAppStateChanged", R"("state":1,"errorCode":0,"errorMsg":"")", "DownloadAppStateEvent"},
      {"OnDownloadTarvoProgressChanged", R"("url":"u","receiveDataLen":1,"totalDataLen":2)",
       "DownloadTarvoProgressEvent"},
      {"OnDownloadTarvoStateChanged", R"("url":"u","state":1,"errorCode":0,"errorMsg":"")",
       "DownloadTarvoStateEvent"},
  };
  Bridge();
  std::vector<std::string> fired;
  ListenToEverything(hub, fired);
  for (const auto& c : cases) {
    fired.clear();
    LogCapture capture;
    Deliver(Message(c.handler, c.members));
    Frame();
    // Comparing the whole list checks three things at once: the right event, raised once, and no
    // other event beside it.
    EXPECT_EQ(fired, std::vector<std::string>{c.event}) << c.handler << "\n" << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << c.handler << "\n" << capture.Dump();
  }
}

// These handlers pass single members on as arguments. A missing member or one of the wrong type
// suppresses the event and logs one error, unlike the record handlers, which raise their event
// regardless.
TEST_F(MessageCenterTest, MemberHandlersReadTheirMembersStrictly) {
  Bridge();
  std::vector<std::pair<std::string, float>> progress;
  hub.OnWebProgressChangedEvent.Add([&](const std::string& url, float p) { progress.emplace_back(url, p); });
  std::vector<std::pair<std::int64_t, std::int64_t>> downloads;
  hub.DownloadAppProgressEvent.Add([&](std::int64_t r, std::int64_t t) { downloads.emplace_back(r, t); });
  int feedback = 0;
  hub.FeedbackEvent.Add([&](int, const std::string&) { ++feedback; });

  // The numbers sit on the edges: -2147483648 is the lowest 32-bit value and passes, 2147483648 is
  // one above the highest and fails. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
  // it arrives intact only if it is read as an integer.
  const struct {
    std::string message;
    bool raised;
  } cases[] = {
      {Message("OnWebProgressChanged", R"("url":"u","progress":0.25)"), true},
      {Message("OnWebProgressChanged", R"("url":"u","progress":1)"), false},  // needs a fraction
      {Message("OnWebProgressChanged", R"("progress":0.5)"), false},          // url missing
      {Message("OnDownloadAppProgressChanged", R"("receiveDataLen":9007199254740993,"totalDataLen":2)"), true},
      {Message("OnDownloadAppProgressChanged", R"("receiveDataLen":1.5,"totalDataLen":2)"), false},
      {Message("OnFeedbackNotify", R"("flag":"0","desc":"d")"), false},
      {Message("OnFeedbackNotify", R"("flag":2147483648,"desc":"d")"), false},
      {Message("OnFeedbackNotify", R"("flag":-2147483648,"desc":null)"), false},
      {Message("OnFeedbackNotify", R"("flag":-2147483648,"desc":"d")"), true},
  };
  std::size_t raised = 0;
  for (const auto& c : cases) {
    LogCapture capture;
    Deliver(c.message);
    Frame();
    if (c.raised) ++raised;
    // The three counts together must equal the number of accepted messages so far, so an event
    // that is missing or raised wrongly is reported at the message that caused it.
    EXPECT_EQ(progress.size() + downloads.size() + static_cast<std::size_t>(feedback), raised) << c.message;
    EXPECT_EQ(capture.Count(LogLevel::Error), c.raised ? 0u : 1u) << c.message << "\n" << capture.Dump();
  }
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], (std::pair<std::string, float>{"u", 0.25f}));
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0].first, 9007199254740993);
}

// One bad member spoils the whole record: flag is a string here, and the valid open_id is dropped
// with it. The event is still raised, with the default flag of -1, so a subscriber must expect
// such a record.
TEST_F(MessageCenterTest, ARecordOfWrongTypesStillRaisesTheEmptyRecord) {
  Bridge();
  std::vector<Pelm::LoginRet> heard;
  hub.LoginEvent.Add([&](const Pelm::LoginRet& ret) { heard.push_back(ret); });
  LogCapture capture;
  Deliver(Message("OnLoginNotify", R"("flag":"0","platform":2,"open_id":"o")"));
  Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].flag, -1);
  EXPECT_EQ(heard[0].open_id, "");
  // This is logged at Info, not Error, and the spelling has to match the log line.
  EXPECT_EQ(capture.Count(LogLevel::Info, "errro:"), 1u) << capture.Dump();
}

// What the consumer queues, seen from what the next frames dispatch.
TEST_F(MessageCenterTest, TheConsumerRoutesByTheFlatReading) {
  // The flat reading wants the brace as the very first character and a method that isn't empty.
  // Whether a handler exists is not checked until dispatch, so an unknown name is queued. With two
  // methods the first decides: the crash query is answered at once and OnWebClose never reaches
  // the queue.
  const struct {
    const char* name;
    const char* text;
    bool queued;
  } cases[] = {
      {"white space before the brace", R"( {"PelmMethod":"OnWebClose"})", false},
      {"an empty method", R"({"PelmMethod":"","x":1})", false},
      {"no method", R"({"flag":0})", false},
      {"not JSON", "hello", false},
      {"an empty text", "", false},
      {"the first of two methods routes", R"({"PelmMethod":"OnCrashExtMessageNotify","PelmMethod":"OnWebClose"})",
       false},
      {"an unknown method is queued", R"({"PelmMethod":"OnNothing"})", true},
      {"a method known only to the flat reading", R"({"PelmMethod" :"OnWebClose"})", true},
      {"a plain message", R"({"PelmMethod":"OnWebClose"})", true},
  };
  Bridge();
  for (const auto& c : cases) {
    // Delivered before the capture starts, so the check below sees only what the frame logs.
    EXPECT_EQ(Deliver(c.text), "") << c.name;
    LogCapture capture;
    Frame();
    // Either line shows that the frame took a message from the queue: the first for one it
    // received, the second for one it could not dispatch.
    EXPECT_EQ(capture.Contains("MessageCenter receive") || capture.Contains("update json parse exception"), c.queued)
        << c.name << "\n"
        << capture.Dump();
  }
  EXPECT_EQ(MessageCenter::MessageConsumer(nullptr), "");
  // Calls the C entry directly because Deliver turns a null answer into an empty string and would
  // hide the difference. Even for null input the caller gets an allocated text that it must free.
  char* answer = ::MessageConsumer(nullptr);
  ASSERT_NE(answer, nullptr);
  EXPECT_STREQ(answer, "");
  std::free(answer);
}

TEST_F(MessageCenterTest, AHandlerGetsTheWholeTextAsReceived) {
  Bridge();
  std::vector<std::string> urls;
  hub.OnWebProgressChangedEvent.Add([&](const std::string& url, float) { urls.push_back(url); });
  // The value contains a colon, where the flat reading breaks off. The handler must therefore get
  // the original text and not values taken from the flat reading, which serves only for routing.
  const std::string message = Message("OnWebProgressChanged", R"("url":"https://example.org/a,b","progress":0.5)");
  EXPECT_EQ(MessageCenter::simpleParseJson(message).at("url"), "https");  // the flat reading is cut at the colon
  Deliver(message);
  Frame();
  EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/a,b"});
}

TEST_F(MessageCenterTest, BadMessagesAreLoggedAndNeverStallTheQueue) {
  Bridge();
  int closes = 0;
  hub.OnWebCloseEvent.Add([&] { ++closes; });
  {
    Deliver(R"({"PelmMethod":"OnNothing"})");
    Deliver(Message("OnWebClose"));
    LogCapture capture;
    // The unknown method uses up this frame, so the close queued behind it is heard in the next
    // one. A failed message is dropped and not tried again.
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Info, "update json parse exception"), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("no handler is named 'OnNothing'")) << capture.Dump();
    EXPECT_EQ(closes, 0);
    Frame();
    EXPECT_EQ(closes, 1);
  }
  {
    // The flat reading finds a method where the full reading finds it empty.
    Deliver(R"({"x":{"y":1,"PelmMethod":"OnWebClose"},"PelmMethod":""})");
    LogCapture capture;
    Frame();
    EXPECT_TRUE(capture.Contains("Process message error! PelmMethod is null.")) << capture.Dump();
    EXPECT_TRUE(capture.Contains(R"({"x":{"y":1)")) << capture.Dump();
    EXPECT_EQ(closes, 1);
  }
  {
    // Not JSON for the full reading: a trailing comma.
    Deliver(R"({"PelmMethod":"OnWebClose",})");
    // Neither the array nor the object is closed here. The flat reading still finds the method in
    // both texts, so both are queued and each costs a frame before it fails.
    Deliver(R"({"PelmMethod":"OnWebClose","a":[1,2)");
    LogCapture capture;
    Frames(2);
    EXPECT_EQ(capture.Count(LogLevel::Info, "update json parse exception"), 2u) << capture.Dump();
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(MessageCenterTest, TheCrashReportQueriesAreAnsweredAtOnce) {
  Bridge();
  // Without a subscriber a query still has an answer, the empty text.
  EXPECT_EQ(Deliver(Message("OnCrashExtMessageNotify")), "");
  EXPECT_EQ(Deliver(Message("OnCrashExtDataNotify")), "");
  std::thread::id askedOn;
  hub.CrashReportMessageEvent.Add([&] {
    askedOn = std::this_thread::get_id();
    return std::string("extra text");
  });
  // The data query returns bytes, and they reach the native caller as text.
  hub.CrashReportDataEvent.Add([] { return std::vector<std::uint8_t>{'d', 'a', 't', 'a'}; });
  std::string message;
  std::string data;
  std::thread sdk([&] {
    message = Deliver(Message("OnCrashExtMessageNotify"));
    data = Deliver(Message("OnCrashExtDataNotify"));
  });
  // Taken before the join, because a joined std::thread reports the empty id.
  const std::thread::id sdkThread = sdk.get_id();
  sdk.join();
  EXPECT_EQ(message, "extra text");
  EXPECT_EQ(data, "data");
  EXPECT_EQ(askedOn, sdkThread);  // on the SDK's thread, not the next frame
  LogCapture capture;
  Frame();
  EXPECT_FALSE(capture.Contains("MessageCenter receive")) << capture.Dump();  // nothing was queued
  // The handler can also be called directly and gives the same answer without a message.
  EXPECT_EQ(Bridge()->OnCrashExtMessageNotify(), "extra text");
}

TEST_F(MessageCenterTest, AFailingCrashSubscriberStillGetsTheNativeCallerAnAnswer) {
  Bridge();
  // The exception must stop inside the bridge, since the native caller behind the C entry cannot
  // handle it. It becomes one error line and an empty answer.
  hub.CrashReportDataEvent.Add([]() -> std::vector<std::uint8_t> { throw std::runtime_error("no crash data"); });
  LogCapture capture;
  EXPECT_EQ(Deliver(Message("OnCrashExtDataNotify")), "");
  EXPECT_EQ(capture.Count(LogLevel::Error, "no crash data"), 1u) << capture.Dump();
  int closes = 0;
  hub.OnWebCloseEvent.Add([&] { ++closes; });
  Deliver(Message("OnWebClose"));  // the queue goes on as before
  Frame();
  EXPECT_EQ(closes, 1);
}

TEST_F(MessageCenterTest, AMessageDeliveredByNameIsConsumedAndItsAnswerDropped) {
  Bridge();
  int asked = 0;
  hub.CrashReportMessageEvent.Add([&] {
    ++asked;
    return std::string("x");
  });
  int closes = 0;
  hub.OnWebCloseEvent.Add([&] { ++closes; });
  LogCapture capture;
  // The engine finds the method on the object by name and returns whether something received the
  // call, so the text "x" has nowhere to go. The query still runs at once, before any frame.
  EXPECT_TRUE(engine::SendMessage(Bridge()->gameObject(), "OnPELMMessage", {engine::Value(Message("OnCrashExtMessageNotify"))}));
  EXPECT_EQ(asked, 1);
  // Takes the same path as a delivered message: it is only queued here, and the event comes with
  // the frame below.
  EXPECT_TRUE(engine::SendMessage(Bridge()->gameObject(), "OnPELMMessage", {engine::Value(Message("OnWebClose"))}));
  EXPECT_TRUE(capture.Contains("OnPELMMessage receiev succeed"));
  Frame();
  EXPECT_EQ(closes, 1);
}

TEST_F(MessageCenterTest, TheQueuedFailureTextCannotAddMembers) {
  const std::string hostile = R"(boom','PelmMethod':'OnLoginNotify','x':"y\)" "\n";
  const std::string text = MessageCenter::ConsumerFailureText(hostile);
  EXPECT_EQ(text, R"({'MessageComsumerExpInfo':'boom\',\'PelmMethod\':\'OnLoginNotify\',\'x\':\"y\\\u000a'})");
  // Between its fixed ends no quote stands unescaped, so the value cannot be closed early.
  const std::string inner = text.substr(27, text.size() - 29);
  for (std::size_t i = 0; i < inner.size(); ++i)
    if (inner[i] == '\'' || inner[i] == '"') {
      // Counts the backslashes right before the quote. An odd number escapes it; with an even
      // number they pair up among themselves and the quote would end the value.
      std::size_t backslashes = 0;
      for (std::size_t j = i; j > 0 && inner[j - 1] == '\\'; --j) ++backslashes;
      EXPECT_EQ(backslashes % 2, 1u) << "at " << i;
    }

  // Its flat reading finds no method, so such a text is never routed as a message.
  EXPECT_EQ(MessageCenter::simpleParseJson(text).count("PelmMethod"), 0u);
  // And the single-quoted form never reads as JSON: even routed, it ends in the dispatch's failure lines.
  Bridge();
  int logins = 0;
  hub.LoginEvent.Add([&](const Pelm::LoginRet&) { ++logins; });
  // Replaces the closing brace with a properly quoted method, so that the text does get routed.
  // The dispatch then fails on the single quotes, and no login is raised.
  Deliver(text.substr(0, text.size() - 1) + R"(,"PelmMethod":"OnLoginNotify"})");
  LogCapture capture;
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Info, "update json parse exception"), 1u) << capture.Dump();
  EXPECT_EQ(logins, 0);
}

TEST_F(MessageCenterTest, NoLogLineCarriesALoginSecret) {
  Bridge();
  int logins = 0;
  hub.LoginEvent.Add([&](const Pelm::LoginRet&) { ++logins; });
  LogCapture capture;
  // The four messages take different paths through the logging: a good login, a login whose token
  // array is never closed, an unknown method, and a wakeup with a token in its key and value list.
  Deliver(Message("OnLoginNotify",
                  R"("flag":0,"platform":2,"pf_key":"SECRET-KEY","token":[{"type":1,"value":"SECRET-ACCESS"}],)"
                  R"("extra_json":"{\"refresh_token\":\"SECRET-REFRESH\"}")"));
  Deliver(Message("OnLoginNotify", R"("flag":"0","pf_key":"SECRET-KEY","token":[{"type":1,"value":"SECRET-ACCESS"})"));
  Deliver(R"({"PelmMethod":"OnNothing","pay_token":"SECRET-PAY"})");
  Deliver(R"({"PelmMethod":"OnWakeupNotify","extInfo":[{"key":"access_token","value":"SECRET-WAKE"}]})");
  // One frame for each of the four messages, so their dispatch lines are all in the capture before
  // it is searched.
  Frames(4);
  EXPECT_EQ(logins, 1);
  // Makes sure that messages were logged at all; otherwise the search for secrets would pass on an
  // empty log.
  EXPECT_GE(capture.Count(LogLevel::Info, "MessageCenter receive"), 2u);
  for (const char* secret : {"SECRET-KEY", "SECRET-ACCESS", "SECRET-REFRESH", "SECRET-PAY", "SECRET-WAKE"})
    EXPECT_FALSE(capture.Contains(secret)) << secret << "\n" << capture.Dump();
}

TEST_F(MessageCenterTest, TheBridgeLivesOnAKeptObjectAndComesBackWhenDestroyed) {
  LogCapture capture;
  MessageCenter* bridge = Bridge();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(Bridge(), bridge);
  bridge->Init();
  EXPECT_TRUE(capture.Contains("PelmBridge:Init PELMCallbackBridge"));
  engine::GameObject* object = bridge->gameObject();
  EXPECT_EQ(object->name, MessageCenter::BRIDGE_OBJECT_NAME);
  // Being in the kept scene is what carries the object through scene loads.
  EXPECT_EQ(object->scene(), runtime().keptScene());

  // Removes only the component. The next Instance() call finds the object still standing and puts
  // a new bridge on it instead of making a second object.
  engine::DestroyImmediate(bridge);
  EXPECT_TRUE(capture.Contains("PELMCallbackBridge MessageCenter was destroyed"));
  MessageCenter* again = Bridge();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), object);  // the object was still there

  // This time the object goes as well, so Instance() must build both again. The older pointers are
  // not to be used after this.
  engine::DestroyImmediate(object);
  Frame();
  MessageCenter* fresh = Bridge();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject()->name, MessageCenter::BRIDGE_OBJECT_NAME);
}

TEST_F(MessageCenterTest, TheBridgeKeepsDispatchingAcrossSceneLoads) {
  Bridge();
  int closes = 0;
  hub.OnWebCloseEvent.Add([&] { ++closes; });
  runtime().RequestSceneSwitch([] { engine::Runtime::Current().CreateScene("Next"); });
  // The switch is only requested above and is carried out during a frame, so the message is
  // delivered after this one to meet the bridge in the new scene.
  Frame();
  Deliver(Message("OnWebClose"));
  Frame();
  EXPECT_EQ(closes, 1);
}

#ifdef BRISEL_DEVELOPER

// The canned results read their states from a file under the working directory.
class CannedResultsTest : public BridgeTest {
 protected:
  // The working directory belongs to the whole process, so the old one is saved before the change.
  // The folder for the states file is created under the temporary root first, which keeps the
  // tests away from real settings.
  void SetUp() override {
    BridgeTest::SetUp();
    _previous = std::filesystem::current_path();
    std::filesystem::create_directories(_root.path() / "Assets/Pelm/Editor/Resources");
    std::filesystem::current_path(_root.path());
  }
  void TearDown() override {
    // Restored while _root still exists, so that later tests in the process do not run inside a
    // temporary directory.
    std::filesystem::current_path(_previous);
    BridgeTest::TearDown();
  }

  std::vector<Pelm::LoginRet> logins;
  std::vector<Pelm::WakeupRet> wakeups;
  // The subscriptions capture this, so the events must not be raised after the fixture is gone.
  void Listen() {
    hub.LoginEvent.Add([this](const Pelm::LoginRet& ret) { logins.push_back(ret); });
    hub.WakeupEvent.Add([this](const Pelm::WakeupRet& ret) { wakeups.push_back(ret); });
  }

 private:
  TempDataRoot _root;
  std::filesystem::path _previous;
};

TEST_F(CannedResultsTest, WithoutStatesTheCannedLoginSucceedsAndNoWakeupIsRaised) {
  Listen();
  LogCapture capture;
  engine::GameObject* object = MessageCenter::Instance()->gameObject();
  // Both calls return true although only the login is raised: the result says that the method was
  // found, not that an event followed. No frame is run, since canned results don't wait in the
  // queue.
  EXPECT_TRUE(engine::SendMessage(object, "NotifyLogin"));
  EXPECT_TRUE(engine::SendMessage(object, "NotifyWakeup"));
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].flag, 0);
  EXPECT_EQ(logins[0].platform, Pelm::ePlatform_Kavo);
  EXPECT_EQ(logins[0].token.size(), 2u);
  EXPECT_TRUE(wakeups.empty());
  EXPECT_TRUE(capture.Contains("No callback settings")) << capture.Dump();
}

TEST_F(CannedResultsTest, StoredStatesChooseTheCannedFlags) {
  Pelm::CallbackStates states;
  states.loginState = "eFlag_Kavo_UserCancel";
  states.wakeupState = "eFlag_NeedSelectAccount";
  // Update() writes the file that Load() reads back, and the canned results below pick up the same
  // states from it. The names are stored as text and turn into numbers only when a result is made,
  // here 1001 and 3003.
  ASSERT_TRUE(states.Update());
  ASSERT_TRUE(Pelm::CallbackStates::Load().has_value());
  EXPECT_EQ(Pelm::CallbackStates::Load()->loginState, "eFlag_Kavo_UserCancel");
  Listen();
  engine::GameObject* object = MessageCenter::Instance()->gameObject();
  engine::SendMessage(object, "NotifyLogin");
  engine::SendMessage(object, "NotifyWakeup");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].flag, 1001);
  EXPECT_EQ(logins[0].desc, "Login fail");
  ASSERT_EQ(wakeups.size(), 1u);
  EXPECT_EQ(wakeups[0].flag, 3003);
}

TEST_F(CannedResultsTest, ConfiguredNamesAreReadStrictly) {
  EXPECT_EQ(Pelm::DataGenerator::ParseConfig(""), 0);
  // Without the eFlag_ prefix the name is not looked up and gives 0, the same value as for an
  // empty setting.
  EXPECT_EQ(Pelm::DataGenerator::ParseConfig("Kavo_UserCancel"), 0);
  EXPECT_EQ(Pelm::DataGenerator::ParseConfig("eFlag_Logining"), 5002);
  LogCapture capture;
  // An unknown name also falls back to 0 but leaves one warning, so a typing error can be told
  // from a setting that was never made.
  EXPECT_EQ(Pelm::DataGenerator::ParseConfig("eFlag_NoSuchThing"), 0);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  // A number where a name belongs makes the whole file count as absent; Load() does not return
  // half-filled states.
  ASSERT_TRUE(engine::Files::WriteAllText(Pelm::CallbackStates::FilePath(), R"({"loginState":1})"));
  EXPECT_FALSE(Pelm::CallbackStates::Load().has_value());
}

#else

TEST_F(MessageCenterTest, TheCannedLoginExistsOnlyInDeveloperBuilds) {
  int logins = 0;
  hub.LoginEvent.Add([&](const Pelm::LoginRet&) { ++logins; });
  engine::GameObject* object = MessageCenter::Instance()->gameObject();
  // False means that nothing on the object goes by that name: the methods are left out of this
  // build, not merely switched off.
  EXPECT_FALSE(engine::SendMessage(object, "NotifyLogin"));
  EXPECT_FALSE(engine::SendMessage(object, "NotifyWakeup"));
  EXPECT_EQ(logins, 0);
}

#endif

}  // namespace
