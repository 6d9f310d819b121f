// What crosses into the adapter library and back, read from the stand-in's journal (developer builds).
#include <gtest/gtest.h>

#ifdef BRISEL_DEVELOPER

#include <boost/json/serialize.hpp>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/facade/AdapterTest.h"
#include "platform/sdk/facade/JxPlatformAndroid.h"
#include "platform/sdk/facade/JxPlatformCommon.h"
#include "platform/sdk/native/AdapterLibrary.h"
#include "platform/sdk/records/PelmConstants.h"

using boost::json::array;
using boost::json::value;
using engine::LogCapture;
using Pelm::PelmAdapterControl;

namespace {

using namespace adapter_test;
using JxPlatformCrossingTest = AdapterTest;

// The journal's form of a byte argument: whether a pointer was given, and the count beside it. The
// bytes themselves are not part of it, so tests compare lengths and not contents.
value Bytes(bool present, int count) { return boost::json::object{{"bytes", present}, {"count", count}}; }

TEST_F(JxPlatformCrossingTest, NoneCrossesAsNullAndAnEmptyTextAsAnEmptyText) {
  sdk().JxAddGameFriendToKavo(nullptr, "", "hello");
  sdk().JxShowNotice(std::optional<std::string>());
  sdk().JxShowNotice(std::optional<std::string>(""));
  // Checked with ASSERT because at(0) on an empty list would throw instead of reporting a plain
  // failure.
  ASSERT_EQ(Asked("AddGameFriendToKavo").size(), 1u);
  EXPECT_EQ(Asked("AddGameFriendToKavo").at(0), (array{nullptr, "", "hello"}));
  EXPECT_EQ(Asked("ShowNotice"), (std::vector<array>{{nullptr}, {""}}));
}

TEST_F(JxPlatformCrossingTest, BoolsCrossAsOneAndZeroAndAnyNonZeroResultIsTrue) {
  sdk().JxEnableCrashReport(true, false);
  EXPECT_EQ(Asked("EnableCrashReport").at(0), (array{1, 0}));

  // The library answers with an int. Only 0 reads as false; 2 and -1 are there to catch a
  // comparison with 1 or a test for greater than zero.
  const struct {
    int returned;
    bool read;
  } cases[] = {{2, true}, {1, true}, {-1, true}, {0, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(PelmAdapterControl::Configure(R"({"switchUserResult":)" + std::to_string(c.returned) + "}"));
    const Pelm::PelmResult<bool> result = sdk().JxSwitchUser(true);
    // A false answer is still a successful call: ok() tells whether the call went through, value
    // tells what the library said.
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.value, c.read) << c.returned;
  }
  // The loop asked four times with the same argument, so the last entry is enough to show that
  // true crossed as 1.
  EXPECT_EQ(Asked("SwitchUser").back(), array{1});
}

TEST_F(JxPlatformCrossingTest, EmptyBuffersCrossAsAPointerWithCountZeroAndNoneAsNull) {
  const std::vector<std::uint8_t> empty;
  const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G'};
  sdk().JxShareToYqGameline(nullptr, "extra");
  // The data pointer of an empty vector may be null, so the facade cannot just pass it on: the
  // library must still be able to tell an empty buffer from none.
  sdk().JxShareToYqGameline(empty, "extra");
  sdk().JxShareToYqGameline(picture, "extra");
  EXPECT_EQ(Asked("ShareToYqGameline"),
            (std::vector<array>{{Bytes(false, 0), "extra"}, {Bytes(true, 0), "extra"}, {Bytes(true, 4), "extra"}}));
  EXPECT_FALSE(sdk().JxSetEmbeddedWebViewBackground(empty, 0).value);
  EXPECT_TRUE(sdk().JxSetEmbeddedWebViewBackground(picture, 4).value);
}

TEST_F(JxPlatformCrossingTest, AnEmptyPictureSharesNothingAndTheFailureArrivesAsTheShareEvent) {
  ASSERT_TRUE(sdk().Init().ok());
  std::vector<Pelm::ShareRet> shares;
  hub.ShareEvent.Add([&](const Pelm::ShareRet& ret) { shares.push_back(ret); });
  // The outcome is not read from the call's return value; it arrives later through ShareEvent,
  // which is why frames are run below until a record is there.
  sdk().JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Timeline, "MSG_INVITE", std::vector<std::uint8_t>(), 0, "ext", "act");
  ASSERT_TRUE(FramesUntil([&] { return !shares.empty(); }));
  // Only a non-zero flag is asked for, so the test does not depend on which failure code is used.
  EXPECT_NE(shares[0].flag, 0);
  EXPECT_EQ(shares[0].platform, Pelm::ePlatform_Orlume);
}

// A count the array cannot cover would let the library read past the game's bytes.
TEST_F(JxPlatformCrossingTest, AByteCountBeyondTheArrayIsCutBackToTheArray) {
  const std::vector<std::uint8_t> picture{1, 2, 3, 4};
  LogCapture capture;
  // The four calls cover a count of 4096 for 4 bytes, a count of 16 with no array, a negative
  // count and a count shorter than the array.
  sdk().JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Session, "tag", picture, 4096, "ext", "act");
  sdk().JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Session, "tag", nullptr, 16, "ext", "act");
  sdk().JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Session, "tag", picture, -3, "ext", "act");
  sdk().JxSendToOrlumeWithPhoto(Pelm::OrvaneScene_Session, "tag", picture, 2, "ext", "act");
  const std::vector<array> asked = Asked("SendToOrlumeWithPhoto");
  ASSERT_EQ(asked.size(), 4u);
  // Index 2 is the picture argument. 4096 is cut to 4, 16 without an array becomes 0 with no
  // pointer, and -3 becomes 0 while the pointer stays.
  EXPECT_EQ(asked[0][2], Bytes(true, 4));
  EXPECT_EQ(asked[1][2], Bytes(false, 0));
  EXPECT_EQ(asked[2][2], Bytes(true, 0));
  EXPECT_EQ(asked[3][2], Bytes(true, 2));  // a shorter count is the caller's to choose
  // One error line for each corrected count. The call with 2 of 4 bytes is left as it is and logs
  // none.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u) << capture.Dump();
}

TEST_F(JxPlatformCrossingTest, TextResultsComeBackAsTextOrNone) {
  EXPECT_EQ(sdk().JxGetVersion().value, std::optional<std::string>("PelmAdapter desktop stand-in 1.0"));
  EXPECT_EQ(sdk().JxGetPf().value, std::nullopt);  // nobody is logged in
  // Replaces the installed list, so that Kavo has a version to give and Orlume has none.
  ASSERT_TRUE(PelmAdapterControl::Configure(R"({"installed":[2]})"));
  EXPECT_TRUE(sdk().JxGetPlatformAPPVersion(Pelm::ePlatform_Kavo).value.has_value());
  EXPECT_EQ(sdk().JxGetPlatformAPPVersion(Pelm::ePlatform_Orlume).value, std::nullopt);
  EXPECT_EQ(sdk().JxGetEncodeUrl("https://example.invalid/a?b=c", "v2").value,
            std::optional<std::string>("https://example.invalid/a?b=c"));
  // With no notices the value is empty, and the caller can read it without a check for none.
  EXPECT_TRUE(sdk().JxGetNoticeData("login").value.empty());
}

// The crash reporter asks on the library's own thread; the answer the game allocates is the library's to free.
TEST_F(JxPlatformCrossingTest, CrashQueriesAreAnsweredOnTheLibrarysThread) {
  ASSERT_TRUE(sdk().Init().ok());
  // A default id stands for no thread, so the first comparison below proves that the callback ran
  // at all, and the second that it did not run on this thread.
  std::thread::id askedOn;
  hub.CrashReportMessageEvent.Add([&] {
    askedOn = std::this_thread::get_id();
    return std::string("level 3, 2 movers");
  });
  hub.CrashReportDataEvent.Add([] { return std::vector<std::uint8_t>{'d', 'a', 't', 'a'}; });
  PelmAdapterControl::AskCrashReport();
  // The callback writes askedOn from another thread, so the test has to wait for the library to
  // finish before it reads askedOn or the journal.
  ASSERT_TRUE(PelmAdapterControl::WaitIdle());
  EXPECT_NE(askedOn, std::thread::id());
  EXPECT_NE(askedOn, std::this_thread::get_id());
  std::vector<std::string> answers;
  // Answers are journal records with an "answer" field instead of an "entry" field, so Entries()
  // would not show them. The four data bytes are written there as the text "data".
  for (const value& entry : Journal())
    if (const value* answer = entry.as_object().if_contains("answer")) answers.emplace_back(answer->as_string());
  EXPECT_EQ(answers, (std::vector<std::string>{"level 3, 2 movers", "data"}));
}

TEST_F(JxPlatformCrossingTest, ResultsArriveFromTheLibrarysThreadAndAreHeardInTheNextFrames) {
  ASSERT_TRUE(sdk().Init().ok());
  // The 30 ms delay leaves time for the first Frame() to run before the answer exists; without it
  // the zero check after that frame could depend on thread timing.
  ASSERT_TRUE(PelmAdapterControl::Configure(R"({"answerDelayMs":30})"));
  int heard = 0;
  hub.LoginEvent.Add([&](const Pelm::LoginRet&) { ++heard; });
  sdk().JxLogin(Pelm::ePlatform_Guest);
  Frame();
  EXPECT_EQ(heard, 0);  // the call returned before the library answered
  ASSERT_TRUE(PelmAdapterControl::WaitIdle());
  EXPECT_EQ(heard, 0);  // answered on the library's thread: queued, not yet heard
  // The queue is emptied by a frame on this thread, so subscribers run here and the plain int
  // needs no lock.
  Frame();
  EXPECT_EQ(heard, 1);
}

TEST_F(JxPlatformCrossingTest, TheRealNameRecordReachesTheLibraryAndIsKeptNowhere) {
  ASSERT_TRUE(sdk().Init().ok());
  std::vector<Pelm::RealNameAuthRet> checks;
  hub.RealNameAuthEvent.Add([&](const Pelm::RealNameAuthRet& ret) { checks.push_back(ret); });
  Pelm::RealNameAuthInfo info;
  info.name = "Ada Quill";
  info.identityType = Pelm::eIDType_Passport;
  info.identityNum = "E73918246";
  info.provinceID = 11;
  info.city = "Harbour";
  // Opened before the first call, so the log of both checks, the accepted and the refused one, is
  // searched for the number at the end.
  LogCapture capture;
  sdk().JxRealNameAuth(info);
  ASSERT_TRUE(FramesUntil([&] { return !checks.empty(); }));
  EXPECT_EQ(checks[0].flag, 0);  // the library read a well-formed record
  EXPECT_EQ(checks[0].errorCode, 0);

  // Without a name the record is refused, and the refusal comes back as an event with flag -1 and
  // the invalid-parameter code, the same way as a success.
  info.name.clear();
  sdk().JxRealNameAuth(info);
  ASSERT_TRUE(FramesUntil([&] { return checks.size() == 2; }));
  EXPECT_EQ(checks[1].flag, -1);
  EXPECT_EQ(checks[1].errorCode, Pelm::RealNameAuthErrCode::eErrCode_InvalidParam);

  // Both calls are journaled, but a fixed word takes the place of the record.
  EXPECT_EQ(Asked("RealNameAuth"), (std::vector<array>{{"withheld"}, {"withheld"}}));
  // The whole journal is searched as text, so the number would be found in whichever field it had
  // leaked into.
  EXPECT_EQ(boost::json::serialize(Journal()).find("E73918246"), std::string::npos);
  EXPECT_FALSE(capture.Contains("E73918246")) << capture.Dump();
}

TEST_F(JxPlatformCrossingTest, StartUpAsksInItsOrder) {
  ASSERT_TRUE(sdk().Init().ok());
  // The whole list is compared, so an added, missing or moved start-up call fails here. Code that
  // changes Init() has to keep this sequence.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FennicLog", "SetPermission", "setBridge", "ReportEngineData"}));
  EXPECT_EQ(Asked("FennicLog").at(0), (array{4, Pelm::JxPlatformCommon::VersionLine()}));
  EXPECT_EQ(Asked("SetPermission").at(0), array{0xffffff});
  EXPECT_EQ(Asked("ReportEngineData").at(0), (array{"PelmBridgeVersion", R"({"pelmBridgeVersion":"3.3.30u"})"}));
}

TEST_F(JxPlatformCrossingTest, OperationsThatForwardUnderAnotherNameOrShape) {
  // The three overloads go to three different library entries, told apart by whether a screen
  // direction and a full-screen choice are given.
  sdk().JxOpenUrl("u", "v2");
  sdk().JxOpenUrl("u", Pelm::ePELM_SCREENDIR_LANDSCAPE, "v2");
  sdk().JxOpenUrl("u", Pelm::ePELM_SCREENDIR_PORTRAIT, true, "v2");
  sdk().JxFeedback("body");
  sdk().JxUnbindOrlumeGroup("group");
  // The pictures cross as one JSON text, and an empty list crosses as "[]" and not as null.
  sdk().JxSendToKavoWithRichPhoto("summary", {}, "scene", "ext");
  sdk().JxSendToKavoWithRichPhoto("summary", {{"a.png"}, {"b.png"}}, "scene", "ext");
  sdk().JxReportEvent("name", {}, true);
  sdk().JxReportException(Pelm::eException_Lua, "n", "m", "s", {{"k", "v"}, {"a", "\"quoted\""}});
  sdk().JxSendToKavoWithPhoto(Pelm::KavoScene_Session, Pelm::ImageParams{"p.png"}, "x", "e", "g");
  sdk().JxSendToYqGameLive(Pelm::OrvaneScene_Session, "t", "d", "e", {{"room", "7"}});
  EXPECT_EQ(Asked("OpenUrl"), std::vector<array>{(array{"u", "v2"})});
  // The direction crosses as a number, 2 for landscape here and 1 for portrait in the next check,
  // where the full-screen bool follows as 1.
  EXPECT_EQ(Asked("OpenUrlWithScreenDir"), std::vector<array>{(array{"u", 2, "v2"})});
  EXPECT_EQ(Asked("OpenUrlWithScreenDirAndFullScreen"), std::vector<array>{(array{"u", 1, 1, "v2"})});
  EXPECT_EQ(Asked("FeedbackWithBody"), std::vector<array>{array{"body"}});
  EXPECT_EQ(Asked("UnbindOrlumeGroup"), std::vector<array>{array{"group"}});
  // The library entry has no Jx prefix. Asking for the prefixed name shows that the call was not
  // sent under it as well.
  EXPECT_TRUE(Asked("JxUnbindOrlumeGroup").empty());
  EXPECT_EQ(
      Asked("SendToKavoWithRichPhoto"),
      (std::vector<array>{{"summary", "[]", "scene", "ext"}, {"summary", R"(["a.png","b.png"])", "scene", "ext"}}));
  EXPECT_EQ(Asked("ReportEvent"), std::vector<array>{(array{"name", "{}", 1})});
  // The map becomes one JSON object text. Key "a" comes before "k" although it was given second,
  // and the quotes inside its value are escaped, so the library can parse the text.
  EXPECT_EQ(Asked("ReportException"), std::vector<array>{(array{6, "n", "m", "s", R"({"a":"\"quoted\"","k":"v"})"})});
  // The form that takes ImageParams goes to an entry of its own, with the picture's path as a
  // plain text in second place.
  EXPECT_EQ(Asked("SendToKavoWithPhotoWithParams"), std::vector<array>{(array{2, "p.png", "x", "e", "g"})});
  // Unlike the group call above, this entry does carry the Jx prefix in the library, so the names
  // cannot be derived by one rule.
  EXPECT_EQ(Asked("JxSendToYqGameLive"), std::vector<array>{(array{0, "t", "d", "e", R"({"room":"7"})"})});
}

TEST_F(JxPlatformCrossingTest, AGuildCrossesAsItsFourteenTextsInFieldOrder) {
  Pelm::GameGuild guild;
  guild.guildId = "g";
  guild.guildName = "name";
  guild.roleName = "role";
  sdk().JxBindExistKavoGroupV2(guild, "group", "group name");
  // Fourteen guild texts, then the two group arguments. Fields left unset cross as empty texts,
  // except the last two, which default to "0" and "1". The library receives them by position, so
  // the order of the fields matters.
  const array expected{"g", "name", "", "", "", "", "", "", "role", "", "", "", "0", "1", "group", "group name"};
  EXPECT_EQ(Asked("BindExistKavoGroupV2"), std::vector<array>{expected});
}

TEST_F(JxPlatformCrossingTest, RecordsCrossAsJsonObjectsOfTheirFields) {
  Pelm::TypeInfoImage image;
  image.pictureUrl = "pic";
  image.width = 4;
  Pelm::ButtonApp button;
  button.name = "open";
  EXPECT_TRUE(sdk().JxSendMessageToOrvaneGameCenter("f", "t", "c", image, button, "x").value);
  const array sent = Asked("SendMessageToOrvaneGameCenter").at(0);
  // Compared as text, so the field order counts too: the type name comes first, and the height
  // that was never set is still written as 0.
  EXPECT_EQ(sent[3], R"({"type":"TypeInfoImage","pictureUrl":"pic","height":0,"width":4})");
  EXPECT_EQ(sent[4], R"({"type":"ButtonApp","name":"open","messageExt":""})");

  Pelm::LocalMessageAndroid message;
  message.title = "time to play";
  const Pelm::PelmResult<std::int64_t> id = sdk().JxAddLocalNotification(message);
  EXPECT_GT(id.value, 0);
  // The message crosses as a JSON text in the first argument, so it is parsed again here and
  // checked by field, whatever the order.
  const boost::json::object written =
      boost::json::parse(Asked("AddLocalNotification").at(0).at(0).as_string()).as_object();
  // All 22 fields are written although only the title was set; a field added to the record or left
  // out of the writer changes this count.
  EXPECT_EQ(written.size(), 22u);
  EXPECT_EQ(written.at("title"), "time to play");
}

TEST_F(JxPlatformCrossingTest, OperationsOfAnotherPlatformSendNothingAndSaySo) {
  LogCapture capture;
  const std::vector<std::uint8_t> picture{1, 2, 3};
  // The overload that takes bytes is refused on this platform, while the one that takes a path,
  // tried further down, is sent.
  const Pelm::PelmStatus bytesShare = sdk().JxSendToKavoWithPhoto(Pelm::KavoScene_Fenwyl, picture, 3);
  EXPECT_EQ(bytesShare.error, Pelm::PelmCallError::NotImplemented);
  EXPECT_EQ(sdk().JxGetGuestID().error, Pelm::PelmCallError::NotImplemented);
  EXPECT_EQ(sdk().JxAddLocalNotification(Pelm::LocalMessageIOS()).error, Pelm::PelmCallError::NotImplemented);
  // One info line for each of the three refused calls; they are logged as information and not as
  // errors.
  EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Error : This interface is only use in iOS!"), 3u);
  EXPECT_TRUE(Asked("SendToKavoWithPhoto").empty());

  // The path form is this platform's.
  EXPECT_TRUE(sdk().JxSendToKavoWithPhoto(Pelm::KavoScene_Fenwyl, "shot.png").ok());
  EXPECT_EQ(Asked("SendToKavoWithPhoto"), std::vector<array>{(array{1, "shot.png"})});

  // This operation is answered differently from the three above: the call succeeds with the value
  // false instead of giving NotImplemented.
  const Pelm::PelmResult<bool> apple = sdk().JxQueryAppleMyInfo();
  EXPECT_TRUE(apple.ok());
  EXPECT_FALSE(apple.value);
  sdk().JxCheckYqUniversalLink();
  EXPECT_TRUE(capture.Contains("Android no support JxCheckYqUniversalLink"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"SendToKavoWithPhoto"});  // nothing else reached the library
}

// A library that cannot be found is reported to the caller, call by call, until it can be found again.
TEST_F(JxPlatformCrossingTest, AMissingLibraryIsALoadErrorAndIsLookedForAgainOnTheNextCall) {
  LogCapture capture;
  // Points the loader at a file that does not exist, so the next call has to fail while loading
  // and never reaches an entry.
  Pelm::AdapterLibrary::UseFileForTests("libPelmAdapterThatIsNotThere.so");
  const Pelm::PelmStatus login = sdk().JxLogin(Pelm::ePlatform_Guest);
  EXPECT_EQ(login.error, Pelm::PelmCallError::LoadError);
  EXPECT_NE(login.failure.find("PelmAdapter"), std::string::npos) << login.failure;
  const Pelm::PelmResult<Pelm::LoginRet> record = sdk().JxGetLoginRecord();
  EXPECT_EQ(record.error, Pelm::PelmCallError::LoadError);
  // The failed call hands back a record whose flag is -1, so a caller that reads the value without
  // looking at error does not take it for a login.
  EXPECT_EQ(record.value.flag, -1);  // still a record to read
  // One error line per call: the second failure is reported again and not swallowed as already
  // known.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << capture.Dump();

  Pelm::AdapterLibrary::UseFileForTests("");
  // The same operations work once the file is changed back, in the same process and on the same
  // platform object, so a failed load must not be remembered.
  EXPECT_TRUE(sdk().JxGetLoginRecord().ok());
  EXPECT_TRUE(sdk().JxLogin(Pelm::ePlatform_Guest).ok());
  // Only the two later calls appear; the failed ones left no trace in the journal.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"GetLoginRecord", "Login"}));
}

TEST_F(JxPlatformCrossingTest, TheDataReportGoesThroughTheAndroidBridgeWithTheLoginsOpenId) {
  ASSERT_TRUE(sdk().Init().ok());
  ASSERT_TRUE(PelmAdapterControl::Configure(R"({"openId":{"5":"guest-7"}})"));
  int logins = 0;
  hub.LoginEvent.Add([&](const Pelm::LoginRet&) { ++logins; });
  sdk().JxLogin(Pelm::ePlatform_Guest);
  // The report uses the open id of the current login, so the login result has to arrive before
  // reportData is called.
  ASSERT_TRUE(FramesUntil([&] { return logins == 1; }));

  // The cast is unchecked: it holds only as long as the platform object in this build is the
  // Android one.
  auto& android = static_cast<Pelm::JxPlatformAndroid&>(sdk());
  android.reportData("level_done");
  const std::vector<engine::AndroidBridgeCall>& calls = engine::AndroidBridge::calls();
  // Three steps are expected: the Java object is made, called once and released. A missing release
  // would leave the Java object held.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, engine::AndroidBridgeCall::Kind::Make);
  EXPECT_EQ(calls[0].className, "com.varnok.pelm.request.PelmDataReport");
  EXPECT_EQ(calls[1].method, "reportData");
  // The first argument joins the event name and the open id with an underscore: "level_done" and
  // "guest-7" give "level_done_guest-7".
  EXPECT_EQ(calls[1].args, (std::vector<engine::JavaArgument>{std::string("level_done_guest-7"), 2, 1001}));
  EXPECT_EQ(calls[2].kind, engine::AndroidBridgeCall::Kind::Release);

  // With the class missing, reportData logs one error that names the class and returns to the
  // caller without a crash.
  engine::AndroidBridge::SetClassMissing("com.varnok.pelm.request.PelmDataReport");
  LogCapture capture;
  android.reportData("again");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "com.varnok.pelm.request.PelmDataReport"), 1u) << capture.Dump();
}

TEST_F(JxPlatformCrossingTest, AMapBecomesAPlatformHashMapAndNoneStaysNone) {
  EXPECT_EQ(Pelm::JxPlatformAndroid::dicToMap(nullptr), nullptr);
  const Pelm::TextMap texts{{"a", "1"}, {"b", "2"}};
  const std::unique_ptr<engine::AndroidJavaObject> map = Pelm::JxPlatformAndroid::dicToMap(&texts);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->className(), "java.util.HashMap");
  std::vector<std::vector<engine::JavaArgument>> puts;
  // Only the put calls are picked out, so other bridge calls, such as the one that makes the map
  // object, do not disturb the comparison.
  for (const engine::AndroidBridgeCall& call : engine::AndroidBridge::calls())
    if (call.method == "put") puts.push_back(call.args);
  EXPECT_EQ(puts, (std::vector<std::vector<engine::JavaArgument>>{{std::string("a"), std::string("1")},
                                                                  {std::string("b"), std::string("2")}}));
}

TEST_F(JxPlatformCrossingTest, AConfigurationThatDoesNotFitChangesNothing) {
  EXPECT_FALSE(PelmAdapterControl::Configure("not json"));
  EXPECT_FALSE(PelmAdapterControl::Configure(R"({"installed":[1],"shareFlag":"0"})"));
  // Channels are keyed by their number written as text, as in "5" elsewhere in these tests; a name
  // such as "guest" is refused.
  EXPECT_FALSE(PelmAdapterControl::Configure(R"({"loginFlag":{"guest":1}})"));
  EXPECT_FALSE(PelmAdapterControl::Configure(R"({"unknown":1})"));
  EXPECT_TRUE(sdk().JxIsPlatformInstalled(Pelm::ePlatform_Orlume).value);  // the first refusal kept the default
  EXPECT_TRUE(PelmAdapterControl::Configure(R"({"installed":[]})"));
  // The accepted empty list takes effect at once, which shows that Configure does change the
  // answers when the text fits.
  EXPECT_FALSE(sdk().JxIsPlatformInstalled(Pelm::ePlatform_Orlume).value);
}

TEST_F(JxPlatformCrossingTest, ALoginTheChannelRefusesArrivesWithItsFlagAndLeavesNoLogin) {
  ASSERT_TRUE(sdk().Init().ok());
  std::vector<Pelm::LoginRet> logins;
  hub.LoginEvent.Add([&](const Pelm::LoginRet& ret) { logins.push_back(ret); });
  // Sets up two kinds of refusal at once: the guest channel answers with flag 4002, and with no
  // app installed the Kavo login cannot start.
  ASSERT_TRUE(PelmAdapterControl::Configure(R"({"installed":[],"loginFlag":{"5":4002}})"));
  sdk().JxLogin(Pelm::ePlatform_Guest);
  sdk().JxLogin(Pelm::ePlatform_Kavo);
  sdk().JxQrCodeLogin(Pelm::ePlatform_Orlume);  // a scanned code needs no app
  // The three results are waited for together and then read in the order the logins were asked
  // for.
  ASSERT_TRUE(FramesUntil([&] { return logins.size() == 3; }));
  EXPECT_EQ(logins[0].flag, Pelm::eFlag::eFlag_Guest_LoginFailed);
  EXPECT_EQ(logins[1].flag, Pelm::eFlag::eFlag_Kavo_NotInstall);
  EXPECT_EQ(logins[2].flag, 0);
  EXPECT_EQ(logins[2].platform, Pelm::ePlatform_Orlume);
}

}  // namespace

#endif  // BRISEL_DEVELOPER
