/*
 * Implements the client by encoding records to bytes for the library's C functions and by decoding
 * its replies into events. Calls go out directly; replies come back by method name through
 * DeliverBuffer, or through DeliverResultBuffer when a number travels beside the bytes. Initialize
 * comes first, and a platform login must be handed over before the sign-in that uses it.
 */
#include "platform/services/cloud/QuarnClientImpl.h"

#include <array>

#include "core/logging/D.h"
#include "engine/core/TypeName.h"
#include "platform/services/cloud/ExtendService.h"
#include "platform/services/cloud/ProfileService.h"
#include "platform/services/cloud/ReplyDecoding.h"
#include "platform/services/cloud/library/QuarnLibrary.h"

namespace Quarn {

namespace {

// False means either that the record did not encode, in which case the library is not called, or
// that the library itself said no. The bytes live only until the call returns.
bool CallWithRecord(const ZindleBufferBase& record, bool (*call)(const std::uint8_t*, std::int32_t)) {
  std::vector<std::uint8_t> bytes;
  if (!record.Encode(bytes)) return false;
  return call(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace

QuarnClientImpl::QuarnClientImpl() : QuarnClient(engine::TypeName<QuarnClientImpl>()) {}

bool QuarnClientImpl::Initialize(const QuarnInitInfo& info) {
  InitializeInfo full;
  // The one option the short form has; every other field keeps its default.
  full.AutoReSignIn = info.AutoReSignIn;
  return Initialize(full);
}

bool QuarnClientImpl::Initialize(InitializeInfo info) {
  // HasInfo is itself a wire field, so it must be set before encoding. The record was passed by
  // value, so the caller's copy is untouched.
  info.HasInfo = true;
  return CallWithRecord(info, &nimbra_quarn_initialize);
}

bool QuarnClientImpl::SetLoginRet(const QuarnLoginRet& loginRet, const std::string& appId) {
  std::vector<std::uint8_t> bytes;
  if (!loginRet.Encode(bytes)) return false;
  // Does not go through CallWithRecord because this function takes the app id as well.
  return nimbra_quarn_set_loginret(bytes.data(), static_cast<std::int32_t>(bytes.size()), appId.c_str());
}

void QuarnClientImpl::SignIn(ChannelType channel) { nimbra_quarn_signin(static_cast<std::int32_t>(channel)); }

bool QuarnClientImpl::SignIn(ChannelType channel, const std::string& appId, const PlatformLoginRecord& record) {
  if (record.typeName != "LoginRet" && record.typeName != "PELMLoginRet") return false;
  const std::optional<QuarnLoginRet> converted = ConvertPlatformLoginRet(record);
  if (!converted) return false;
  // Must precede SignIn, since the library uses the stored login for its next sign-in. The true
  // returned below means that a sign-in was requested; its outcome arrives through SignInEvent.
  SetLoginRet(*converted, appId);
  SignIn(channel);
  return true;
}

void QuarnClientImpl::SignOut() { nimbra_quarn_signout(); }
void QuarnClientImpl::QuarnUpdate() { nimbra_quarn_update(); }
// The frame time is not passed on; this is the same pump as QuarnUpdate.
void QuarnClientImpl::OnUpdate(float) { nimbra_quarn_update(); }
void QuarnClientImpl::OnAppQuit() { nimbra_quarn_quit(); }

ProfileService* QuarnClientImpl::GetProfileService() { return ProfileService::Instance(); }
ExtendService* QuarnClientImpl::GetExtendService() { return ExtendService::Instance(); }

bool QuarnClientImpl::DeliverBuffer(std::string_view method, const ReplyBytes* bytes) {
  static const std::array<BufferReply<QuarnClientImpl>, 3> replies{{
      {"OnSignInProc", &QuarnClientImpl::OnSignInProc},
      {"OnSignOutProc", &QuarnClientImpl::OnSignOutProc},
      {"OnWakeupProc", &QuarnClientImpl::OnWakeupProc},
  }};
  return DeliverReply(*this, replies, method, bytes);
}

bool QuarnClientImpl::DeliverResultBuffer(std::string_view method, std::int32_t value, const ReplyBytes* bytes) {
  // State changes have their own table because their handler also takes the number.
  static const std::array<ResultBufferReply<QuarnClientImpl>, 1> replies{{
      {"OnStateChangeProc", &QuarnClientImpl::OnStateChangeProc},
  }};
  return DeliverReply(*this, replies, method, value, bytes);
}

void QuarnClientImpl::OnSignInProc(const ReplyBytes* bytes) {
  RaiseReply<QuarnResult>("OnSignInProc", bytes, SignInEvent);
}

void QuarnClientImpl::OnSignOutProc(const ReplyBytes* bytes) {
  RaiseReply<QuarnResult>("OnSignOutProc", bytes, SignOutEvent);
}

void QuarnClientImpl::OnStateChangeProc(std::int32_t state, const ReplyBytes* bytes) {
  // Written out instead of using RaiseReply because the event has two arguments. Without
  // subscribers the bytes are not even decoded.
  if (bytes == nullptr || !StateChangeEvent.HasSubscribers()) return;
  QuarnResult result;
  // Nothing is raised when decoding fails. The state is cast without a range check: 2 becomes
  // SignedIn, while 9 would reach subscribers as a value with no name.
  if (DecodeReply("OnStateChangeProc", bytes, result)) StateChangeEvent.Invoke(static_cast<SigningState>(state), result);
}

void QuarnClientImpl::OnWakeupProc(const ReplyBytes* bytes) { RaiseReply<WakeupRet>("OnWakeupProc", bytes, WakeupEvent); }

}  // namespace Quarn
