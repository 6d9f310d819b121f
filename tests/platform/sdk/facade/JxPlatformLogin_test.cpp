#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/facade/AdapterTest.h"
#include "platform/sdk/facade/JxPlatformCommon.h"
#include "platform/sdk/records/PelmConstants.h"

using engine::LogCapture;
using Pelm::JxPlatform;
using Pelm::LoginRet;

namespace {

using namespace adapter_test;

class JxPlatformLoginTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    standIn.Start();
  }
  void TearDown() override {
    standIn.Stop();
    EngineTest::TearDown();
  }
  // Starts the SDK and listens to logins, as the cloud-profile adapter does.
  void Start() {
    ASSERT_TRUE(sdk().Init().ok());
    hub.LoginEvent.Add([this](const LoginRet& ret) {
      logins.push_back(ret);
      loginThreads.push_back(std::this_thread::get_id());
    });
  }
  // One login through the stand-in, heard as the event.
  LoginRet LogIn(Pelm::ePlatform platform) {
    // The count is taken before the request, so only a login heard after it ends the wait. The
    // checks are EXPECTs because gtest's ASSERT macros need a function that returns void. If
    // nothing arrives, the default LoginRet with flag -1 is returned instead of an older entry.
    const std::size_t before = logins.size();
    EXPECT_TRUE(sdk().JxLogin(platform).ok());
    EXPECT_TRUE(FramesUntil([&] { return logins.size() > before; }));
    return logins.size() > before ? logins.back() : LoginRet();
  }

  bool FramesUntil(const std::function<bool()>& done) { return adapter_test::FramesUntil(world, done); }

  AdapterStandIn standIn;
  // Refers into standIn, which is declared first and therefore is built before this reference and
  // outlives it.
  Pelm::PelmEvent& hub = standIn.hub;
  std::vector<LoginRet> logins;
  // Pushed in the same callback as logins, so index i in both lists belongs to the same login.
  std::vector<std::thread::id> loginThreads;
};

TEST_F(JxPlatformLoginTest, AGuestLoginSucceedsAndTheRecordNamesTheGuestChannel) {
  Start();
  const LoginRet heard = LogIn(Pelm::ePlatform_Guest);
  EXPECT_EQ(heard.flag, 0);
  EXPECT_EQ(heard.platform, Pelm::ePlatform_Guest);
  EXPECT_FALSE(heard.GetAccessToken().empty());
  EXPECT_EQ(loginThreads.back(), std::this_thread::get_id());  // heard on the main thread, in a frame

  const Pelm::PelmResult<LoginRet> record = sdk().JxGetLoginRecord();
  ASSERT_TRUE(record.ok());
  EXPECT_EQ(record.value.flag, 0);
  // The channel the pause menu reads to hide sharing for a guest.
  EXPECT_EQ(record.value.platform, Pelm::ePlatform_Guest);
  EXPECT_EQ(record.value.open_id, heard.open_id);
  EXPECT_EQ(record.value.GetAccessToken(), heard.GetAccessToken());
}

// Reading the record before a login is a successful call: ok() holds and only the flag of -1 shows
// that nobody is logged in. Callers have to look at value.flag as well.
TEST_F(JxPlatformLoginTest, WithoutALoginTheRecordIsTheNotLoggedInOne) {
  Start();
  const Pelm::PelmResult<LoginRet> record = sdk().JxGetLoginRecord();
  ASSERT_TRUE(record.ok());
  EXPECT_EQ(record.value.flag, -1);
  EXPECT_EQ(record.value.desc, "");
  EXPECT_EQ(record.value.platform, 0);
  EXPECT_TRUE(record.value.open_id.empty());
  EXPECT_TRUE(record.value.token.empty());
}

TEST_F(JxPlatformLoginTest, LogoutForgetsTheLogin) {
  Start();
  LogIn(Pelm::ePlatform_Kavo);
  // Without a flag of 0 here, the non-zero flag after the logout would prove nothing.
  ASSERT_EQ(sdk().JxGetLoginRecord().value.flag, 0);
  const Pelm::PelmResult<bool> out = sdk().JxLogout();
  EXPECT_TRUE(out.ok());
  EXPECT_TRUE(out.value);
  EXPECT_NE(sdk().JxGetLoginRecord().value.flag, 0);
}

TEST_F(JxPlatformLoginTest, EveryChannelLogsInWithItsOwnTokens) {
  Start();
  const struct {
    Pelm::ePlatform platform;
    // Asked for by type, because GetAccessToken would choose the type from the record's platform
    // by itself.
    int accessType;
  } cases[] = {
      {Pelm::ePlatform_Orlume, Pelm::eTokenType::eToken_Yq_Access},
      {Pelm::ePlatform_Kavo, Pelm::eTokenType::eToken_Kavo_Access},
      {Pelm::ePlatform_Guest, Pelm::eTokenType::eToken_Guest_Access},
      {Pelm::ePlatform_Apple, Pelm::eTokenType::eToken_Apple_Access},
  };
  // The logins follow one another with no logout between them, so each pass also shows that a new
  // login replaces the record of the one before.
  for (const auto& c : cases) {
    const LoginRet heard = LogIn(c.platform);
    EXPECT_EQ(heard.flag, 0) << c.platform;
    EXPECT_EQ(heard.platform, c.platform);
    EXPECT_FALSE(heard.GetTokenByType(c.accessType).empty()) << c.platform;
    EXPECT_EQ(sdk().JxGetLoginRecord().value.platform, c.platform);
  }
}

TEST_F(JxPlatformLoginTest, AChannelThatIsNoLoginChannelIsRefusedAndKeepsTheLogin) {
  Start();
  LogIn(Pelm::ePlatform_Guest);
  // JxLogin itself still reports ok, and the refusal arrives as a login event, which is why LogIn
  // can wait for it. Only the event's flag carries the error.
  const LoginRet refused = LogIn(Pelm::ePlatform_RuskLogin);
  EXPECT_EQ(refused.flag, Pelm::eFlag::eFlag_Invalid_Login_Channel);
  EXPECT_EQ(sdk().JxGetLoginRecord().value.platform, Pelm::ePlatform_Guest);
}

// Every line the bridge and the facade log during a whole login: none carries a token or the key.
TEST_F(JxPlatformLoginTest, NoLogLineOfAFullLoginCarriesASecret) {
  // Created before Start so that the lines logged during Init are searched too.
  LogCapture capture;
  Start();
  std::vector<std::string> secrets;
  for (Pelm::ePlatform platform : {Pelm::ePlatform_Kavo, Pelm::ePlatform_Orlume, Pelm::ePlatform_Guest}) {
    LogIn(platform);
    // Read before the logout below, after which the record no longer holds a login.
    const LoginRet record = sdk().JxGetLoginRecord().value;
    ASSERT_EQ(record.flag, 0);
    ASSERT_FALSE(record.token.empty());
    for (const Pelm::TokenRet& token : record.token) secrets.push_back(token.value);
    secrets.push_back(record.pf_key);
    // A missing key becomes an empty string, which then fails the length check below instead of
    // going unnoticed.
    secrets.push_back(sdk().JxGetPfKey().value.value_or(""));
    sdk().JxLogout();
  }
  // Shows that the capture really heard the bridge; on an empty log the search below would pass
  // without testing anything.
  ASSERT_TRUE(capture.Contains("MessageCenter receive : ")) << capture.Dump();
  for (const std::string& secret : secrets) {
    // An empty string is found in every line and a very short one could turn up by chance, so the
    // length is settled before the search.
    ASSERT_GE(secret.size(), 16u);
    for (const engine::LogEntry& line : capture.entries())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

// The library's thread answers while the main thread keeps asking and dispatching.
TEST_F(JxPlatformLoginTest, LoginsAndRecordReadsInterleaveWithTheLibrarysAnswers) {
  Start();
  constexpr int kLogins = 300;
  const Pelm::ePlatform channels[] = {Pelm::ePlatform_Guest, Pelm::ePlatform_Kavo, Pelm::ePlatform_Orlume};
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // every dispatch logs its message
  for (int i = 0; i < kLogins; ++i) {
    // There is no wait for the event here. The record has to name the new channel at once, even if
    // the event comes some frames later: for i = 4 it must already say Kavo, channels[1].
    sdk().JxLogin(channels[i % 3]);
    const LoginRet record = sdk().JxGetLoginRecord().value;
    EXPECT_EQ(record.flag, 0);
    EXPECT_EQ(record.platform, channels[i % 3]);
    Frame();
  }
  // Collects the answers still outstanding after the loop; a lost one keeps the count below 300
  // and the wait fails.
  EXPECT_TRUE(FramesUntil([&] { return logins.size() == kLogins; }));
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  for (int i = 0; i < kLogins; ++i) EXPECT_EQ(logins[i].platform, channels[i % 3]) << i;  // in the order asked
}

TEST_F(JxPlatformLoginTest, StartUpLogsTheVersionStartsTheBridgeAndRegistersTheCallback) {
  // The capture has to exist before Init to hear its lines. Init is called directly, since no
  // login is listened for here.
  LogCapture capture;
  ASSERT_TRUE(sdk().Init().ok());
  EXPECT_TRUE(capture.Contains(Pelm::JxPlatformCommon::VersionLine())) << capture.Dump();
  EXPECT_TRUE(capture.Contains("Init PELMCallbackBridge"));
  EXPECT_NE(engine::GameObject::Find(Pelm::MessageCenter::BRIDGE_OBJECT_NAME), nullptr);
  EXPECT_EQ(JxPlatform::Version(), "3.3.30u");
  EXPECT_EQ(Pelm::JxPlatformCommon::VersionLine(), std::string(Pelm::PelmUtil::LogTag) + " Version : 3.3.30u");
}

TEST_F(JxPlatformLoginTest, TheSameAccountComesBackWhenTheAppWakesTheGameAndTheSwitchTakesTheNewOne) {
  Start();
  std::vector<Pelm::WakeupRet> wakeups;
  hub.WakeupEvent.Add([&](const Pelm::WakeupRet& ret) { wakeups.push_back(ret); });
  LogIn(Pelm::ePlatform_Kavo);
#ifdef BRISEL_DEVELOPER
  Pelm::PelmAdapterControl::Wakeup(Pelm::ePlatform_Kavo, "another-account");
  ASSERT_TRUE(FramesUntil([&] { return !wakeups.empty(); }));
  EXPECT_EQ(wakeups[0].flag, Pelm::eFlag::eFlag_NeedSelectAccount);
  EXPECT_EQ(wakeups[0].open_id, "another-account");
  // The wakeup names the other account but leaves the record with the first one; the record
  // follows only after the switch below.
  EXPECT_NE(sdk().JxGetLoginRecord().value.open_id, wakeups[0].open_id);

  // The switch is answered by another login event, so the count is taken first, as in LogIn.
  const std::size_t before = logins.size();
  EXPECT_TRUE(sdk().JxSwitchUser(true).value);
  ASSERT_TRUE(FramesUntil([&] { return logins.size() > before; }));
  EXPECT_EQ(logins.back().open_id, "another-account");
  EXPECT_EQ(sdk().JxGetLoginRecord().value.open_id, "another-account");
#else
  // This build cannot stage a wakeup from another account, so just the false form of the call is
  // checked.
  EXPECT_TRUE(sdk().JxSwitchUser(false).value);
#endif
}

}  // namespace
