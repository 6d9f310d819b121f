#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/services/cloud/QuarnRecords.h"

// How the stand-in library misbehaves, per entry point, so tests can meet a slow, failing, empty or
// truncated library; and the replies a server would send unasked. Only developer builds can set them: in
// others the library always behaves.
namespace QuarnLibrary {

enum class Call {
  Initialize,
  SetLoginRet,
  SignIn,
  SignOut,
  ProfileSave,
  ProfileLoad,
  GetProfiles,
  RemoveProfile,
  UploadProfile,
  DownloadProfile,
  ReportExcute,
  Vote,
  GetVoteResult,
  GetRecord,
  Pushed,  // the replies sent unasked below
};

struct Fault {
  enum class Reply { Whole, Empty, Truncated };

  int delayFrames = 0;  // updates that pass before the reply comes
  // Not Success: the call's work is not done and its reply carries this code (a bool entry gives false).
  Quarn::QuarnErrorCode error = Quarn::QuarnErrorCode::Success;
  Reply reply = Reply::Whole;  // Empty: a reply of no bytes; Truncated: only its first keepBytes
  std::size_t keepBytes = 0;
  // GetRecord only, when not negative: the size reported back, whatever was written.
  std::int32_t claimedSize = -1;
};

#if BRISEL_DEVELOPER
void SetFault(Call call, const Fault& fault);
void ClearFaults();

// A server's instructions, delivered to the extension service.
void PushInstructions(const Quarn::SorvexResponse& response);
// A wake-up record, delivered to the client.
void PushWakeup(const Quarn::WakeupRet& wakeup);
// The server ends the session: SignedOut with PeerStopSession and the reason in ExtCode2.
void EndSession(Quarn::StopSessionReason reason);

// Where the stand-in keeps the cloud profile of the account with this open id.
std::filesystem::path RemoteProfilePath(std::string_view openId);
#endif

}  // namespace QuarnLibrary
