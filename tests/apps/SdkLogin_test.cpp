// The publisher's SDK on the desktop: the program's headless run starts it and logs in through the stand-in
// of its adapter library, as the login screen's guest button does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameSession.h"
#include "engine/content/SceneManager.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/events/PelmEvent.h"
#include "platform/sdk/facade/JxPlatform.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

TEST(SdkLogin, AGuestLoginInTheHeadlessRunIsTheRecordTheGameReads) {
  TempDataRoot data;
  const Options options = HeadlessLevelOptions(data, "", -1);
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  Pelm::MessageCenter::ResetRunState();
  Pelm::JxPlatform::ResetRunState();

  Pelm::IPelm& sdk = Pelm::JxPlatform::Instance();
  ASSERT_TRUE(sdk.Init().ok());
  sdk.JxLogout();
  Pelm::LoginRet heard;
  bool answered = false;
  const Pelm::LoginDelegate listener([&](const Pelm::LoginRet& ret) {
    heard = ret;
    answered = true;
  });
  Pelm::PelmEvent::Instance().LoginEvent.Add(listener);
  ASSERT_TRUE(sdk.JxLogin(Pelm::ePlatform_Guest).ok());
  // Scenes load meanwhile; the bridge's kept object carries the answer across them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    session.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Pelm::PelmEvent::Instance().LoginEvent.Remove(listener);
  ASSERT_TRUE(answered);
  EXPECT_EQ(heard.flag, 0);
  const Pelm::LoginRet record = sdk.JxGetLoginRecord().value;
  EXPECT_EQ(record.flag, 0);
  EXPECT_EQ(record.platform, Pelm::ePlatform_Guest);  // what the pause menu reads: no sharing for a guest
  EXPECT_EQ(record.open_id, heard.open_id);
  EXPECT_GT(session.frame(), 0);
  sdk.JxLogout();
  session.Quit();
  Pelm::JxPlatform::ResetRunState();
  Pelm::MessageCenter::ResetRunState();
}

}  // namespace
