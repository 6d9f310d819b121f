#pragma once

#include "core/cloud/Multicast.h"
#include "platform/services/cloud/PlatformLoginRecord.h"
#include "platform/services/cloud/QuarnRecords.h"
#include "platform/services/cloud/ZindleObject.h"

namespace Quarn {

class ProfileService;
class ExtendService;

// The client of the cloud-profile library: start-up, the login record, sign-in and sign-out, the session's
// states and the per-frame pump. One for the run, made on first use of Instance.
class QuarnClient : public ZindleObject {
 public:
  static QuarnClient* Instance();

  Multicast<const QuarnResult&> SignInEvent;
  Multicast<const QuarnResult&> SignOutEvent;
  Multicast<SigningState, const QuarnResult&> StateChangeEvent;
  Multicast<const WakeupRet&> WakeupEvent;

  virtual bool Initialize(const QuarnInitInfo& info) = 0;
  virtual bool Initialize(InitializeInfo info) = 0;
  virtual void SignIn(ChannelType channel) = 0;
  // Converts the platform SDK's record, hands it over with the app id and signs in; false, calling
  // nothing, when the record is not a login record or does not convert.
  virtual bool SignIn(ChannelType channel, const std::string& appId, const PlatformLoginRecord& record) = 0;
  virtual void SignOut() = 0;
  virtual void QuarnUpdate() = 0;
  virtual void UnInitialize() = 0;
  virtual bool SetLoginRet(const QuarnLoginRet& loginRet, const std::string& appId) = 0;
  virtual ProfileService* GetProfileService() = 0;
  virtual ExtendService* GetExtendService() = 0;

  // A new run in the same process: the client, its services, the manager and the library start afresh.
  static void ResetForNewRun();

 protected:
  explicit QuarnClient(std::string fullTypeName) : ZindleObject(std::move(fullTypeName), true, true) {}
};

}  // namespace Quarn
