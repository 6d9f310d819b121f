/*
 * Checks which share call a picture leads to for the channel now logged in, and which outcome the
 * caller gets back. The tests log in through the SDK, call Share and then read what the adapter's
 * entry points were asked. Kavo is given the file's path and Orlume its bytes, while other cases
 * end without a send. The tests are compiled only when BRISEL_DEVELOPER is defined.
 */
#include "platform/services/share/LoginChannelShare.h"

#include <gtest/gtest.h>

#ifdef BRISEL_DEVELOPER

#include <fstream>
#include <vector>

#include "platform/sdk/facade/AdapterTest.h"
#include "support/TempDataRoot.h"

using boost::json::array;
using LoginChannelShare::Outcome;
using Pelm::PelmAdapterControl;

namespace {

class LoginChannelShareTest : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    picture = (data.path() / "screenshot.png").string();
    // Twelve bytes, the count the chat test expects: the hex escape ends at P, which is no hex
    // digit. The temporary stream closes at the end of the statement, so the file is complete
    // before a test reads it.
    std::ofstream(picture, std::ios::binary) << "\x89PNG picture";
    ASSERT_TRUE(sdk().Init().ok());
    hub.LoginEvent.Add([this](const Pelm::LoginRet&) { ++logins; });
    hub.ShareEvent.Add([this](const Pelm::ShareRet& ret) { shares.push_back(ret); });
  }
  void LogIn(Pelm::ePlatform platform) {
    const int before = logins;
    sdk().JxLogin(platform);
    ASSERT_TRUE(FramesUntil([&] { return logins > before; }));
  }

  TempDataRoot data;
  std::string picture;
  int logins = 0;
  std::vector<Pelm::ShareRet> shares;
};

// The bytes form of the messenger's photo share sends nothing on this platform, so the panel shares the path.
TEST_F(LoginChannelShareTest, AMessengerLoginSharesThePictureFileToTheFeedAndHearsTheOutcome) {
  LogIn(Pelm::ePlatform_Kavo);
  engine::LogCapture capture;
  EXPECT_EQ(LoginChannelShare::Share(picture), Outcome::Sent);
  // Comparing with a list of one also shows that the call was made exactly once. The inner
  // parentheses keep the macro from splitting its arguments at the comma.
  EXPECT_EQ(Asked("SendToKavoWithPhoto"), std::vector<array>{(array{Pelm::KavoScene_Fenwyl, picture})});
  EXPECT_FALSE(capture.Contains("only use in iOS"));
  ASSERT_TRUE(FramesUntil([&] { return !shares.empty(); }));
  EXPECT_EQ(shares[0].flag, 0);
  EXPECT_EQ(shares[0].platform, Pelm::ePlatform_Kavo);
}

TEST_F(LoginChannelShareTest, AChatLoginSharesThePicturesBytesToTheTimeline) {
  LogIn(Pelm::ePlatform_Orlume);
  EXPECT_EQ(LoginChannelShare::Share(picture), Outcome::Sent);
  const array sent = Asked("SendToOrlumeWithPhoto").at(0);
  // The bytes are recorded only as present and counted.
  EXPECT_EQ(sent, (array{Pelm::OrvaneScene_Timeline, "MSG_INVITE", boost::json::object{{"bytes", true}, {"count", 12}},
                         "messageExt", "ORVANE_SNS_JUMP_APP"}));
  ASSERT_TRUE(FramesUntil([&] { return !shares.empty(); }));
  EXPECT_EQ(shares[0].flag, 0);
}

TEST_F(LoginChannelShareTest, WithoutAChannelThatSharesOrItsAppThePanelOpensTheShareSheet) {
  EXPECT_EQ(LoginChannelShare::Share(picture), Outcome::NotOffered);  // nobody logged in
  LogIn(Pelm::ePlatform_Guest);
  EXPECT_EQ(LoginChannelShare::Share(picture), Outcome::NotOffered);
  LogIn(Pelm::ePlatform_Kavo);
  // The list leaves out 2, the number of ePlatform_Kavo, so the share is declined although the
  // login still stands.
  ASSERT_TRUE(PelmAdapterControl::Configure(R"({"installed":[1]})"));
  EXPECT_EQ(LoginChannelShare::Share(picture), Outcome::NotOffered);
  // Asked after all three attempts, so it covers each of them.
  EXPECT_TRUE(Asked("SendToKavoWithPhoto").empty());
  EXPECT_TRUE(Asked("SendToOrlumeWithPhoto").empty());
}

TEST_F(LoginChannelShareTest, APictureThatCannotBeReadSendsNothing) {
  LogIn(Pelm::ePlatform_Orlume);
  engine::LogCapture capture;
  // This channel needs the file's content, so a missing file ends the share before the adapter is
  // asked, with an outcome distinct from NotOffered.
  EXPECT_EQ(LoginChannelShare::Share((data.path() / "missing.png").string()), Outcome::Unreadable);
  EXPECT_TRUE(Asked("SendToOrlumeWithPhoto").empty());
}

}  // namespace

#endif  // BRISEL_DEVELOPER
