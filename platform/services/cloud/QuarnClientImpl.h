/*
 * Declares the concrete client that QuarnClient::Instance creates, joining the public calls to the
 * library with the hooks through which frames, quitting and replies come in.
 */
#pragma once

#include "platform/services/cloud/QuarnClient.h"

namespace Quarn {

class QuarnClientImpl : public QuarnClient {
 public:
  QuarnClientImpl();

  bool Initialize(const QuarnInitInfo& info) override;
  bool Initialize(InitializeInfo info) override;
  void SignIn(ChannelType channel) override;
  bool SignIn(ChannelType channel, const std::string& appId, const PlatformLoginRecord& record) override;
  void SignOut() override;
  void QuarnUpdate() override;
  // Does nothing; the library is told to quit in OnAppQuit.
  void UnInitialize() override {}
  bool SetLoginRet(const QuarnLoginRet& loginRet, const std::string& appId) override;
  ProfileService* GetProfileService() override;
  ExtendService* GetExtendService() override;

  void OnUpdate(float frameTime) override;
  void OnAppQuit() override;

  // Both return what the table lookup in DeliverReply reports for the method name.
  bool DeliverBuffer(std::string_view method, const ReplyBytes* bytes) override;
  bool DeliverResultBuffer(std::string_view method, std::int32_t value, const ReplyBytes* bytes) override;

 private:
  void OnSignInProc(const ReplyBytes* bytes);
  void OnSignOutProc(const ReplyBytes* bytes);
  // Takes the raw state number, which becomes a SigningState only when the event is raised.
  void OnStateChangeProc(std::int32_t state, const ReplyBytes* bytes);
  void OnWakeupProc(const ReplyBytes* bytes);
};

}  // namespace Quarn
