// The in-process stand-in of the cloud-profile library. It answers as the real one does (task ids now,
// replies through the registered callbacks inside the per-frame update) and keeps each account's profile
// in its own folder under the data root's "remote" folder. Nothing leaves the machine.
#include "platform/services/cloud/library/QuarnLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "platform/services/cloud/QuarnRecords.h"
#include "platform/services/cloud/library/QuarnLibraryFaults.h"
#include "platform/services/cloud/library/QuarnLibraryRun.h"

namespace fs = std::filesystem;
using namespace Quarn;

namespace QuarnLibrary {


namespace {

// Replies are routed by these full type names, so each must match, character for character, the
// name the game passes to lbase_addPlatformObject; otherwise the lookup finds no object and the
// reply is dropped with a warning.
constexpr const char* kClient = "Quarn.QuarnClientImpl";
constexpr const char* kProfile = "Quarn.ProfileService";
constexpr const char* kExtend = "Quarn.ExtendService";
// An open id becomes a folder name in hex; longer ids are refused rather than cut, so two accounts never
// share a folder.
constexpr std::size_t kMaxOpenIdBytes = 100;

// One queued answer. The work itself is inside deliver, so until the reply falls due nothing has
// been read, written or changed for that call.
struct PendingReply {
  std::int64_t taskId = 0;
  int framesLeft = 0;
  bool paused = false;
  std::function<void()> deliver;
};

// All state the entry points share, reached through Lib(). Nothing here takes a lock, so the entry
// points, the update and the developer calls must not run at the same time on different threads.
struct Library {
  ZindleSendMessageCallback message = nullptr;
  ZindleSendStructCallback structure = nullptr;
  ZindleSendResultCallback result = nullptr;
  ZindleSendResultStructCallback resultStruct = nullptr;
  ZindleSendBufferCallback buffer = nullptr;
  ZindleSendResultBufferCallback resultBuffer = nullptr;
  ZindleSendResultStructBufferCallback resultStructBuffer = nullptr;
  ZindleSendVoidMethodCallback voidMethod = nullptr;

  std::map<std::uint64_t, std::string> objects;  // id -> full type name
  bool initialised = false;
  InitializeInfo info;
  bool hasLogin = false;
  QuarnLoginRet login;
  std::string loginAppId;
  SigningState state = SigningState::SignedOut;
  ChannelType channel = ChannelType::None;
  std::string openId;  // of the signed-in account
  std::vector<PendingReply> pending;
  // Ids start at 1 and rise by one per queued reply, so none equals the -1 that refused calls
  // return. A restart begins at 1 again.
  std::int64_t nextTaskId = 1;
  std::map<Call, Fault> faults;
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> votes;  // set -> vote id -> count
  bool delivering = false;

  // A restart drops the session and the queue; the callbacks are the game's fixed entries and stay.
  void Restart() {
    // Whatever is not copied into fresh goes back to its default, including registered objects,
    // faults and vote counts, so objects must register again afterwards. A new callback field has
    // to be added to this list or a restart will lose it. The result is moved into the same
    // object, so references obtained from Lib() stay valid.
    Library fresh;
    fresh.message = message;
    fresh.structure = structure;
    fresh.result = result;
    fresh.resultStruct = resultStruct;
    fresh.buffer = buffer;
    fresh.resultBuffer = resultBuffer;
    fresh.resultStructBuffer = resultStructBuffer;
    fresh.voidMethod = voidMethod;
    *this = std::move(fresh);
  }
};

Library& Lib() {
  // Never destroyed: objects owned by other statics unregister from it as the process ends.
  static Library* library = new Library();
  return *library;
}

void Warn(const std::string& text) { engine::Log::Warning("quarn: " + text); }
void Error(const std::string& text) { engine::Log::Error("quarn: " + text); }

// A call with no configured fault gets a default Fault: no delay, no error, the whole reply.
Fault FaultOf(Call call) {
  const auto found = Lib().faults.find(call);
  return found != Lib().faults.end() ? found->second : Fault{};
}

// Two lower-case digits per byte, high half first: "a-1" is bytes 61 2d 31 and becomes "612d31".
// Separators and dots in an id thus can't alter the path, and ids that differ only in letter case
// stay apart on file systems that ignore case. An id of 100 bytes gives a name of 200 characters,
// within the 255 that common file systems allow.
std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte of 0x80 or more would shift to a negative
    // index.
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

// An empty id would yield the shared "remote" folder itself. Sign-in refuses empty ids, and the
// queued work builds these paths only once a session exists.
fs::path AccountFolder(std::string_view openId) { return engine::DataRoot::Path() / "remote" / Hex(openId); }
fs::path ProfileFile(std::string_view openId) { return AccountFolder(openId) / "profile.dat"; }
// Numbered slots sit in a "files" subfolder, apart from profile.dat, so the profile written by a
// save never shows up in the slot listing.
fs::path ProfileSlot(std::string_view openId, std::int64_t index) {
  return AccountFolder(openId) / "files" / (std::to_string(index) + ".dat");
}

bool SignedIn() { return Lib().state == SigningState::SignedIn; }

// The map is ordered by id, so if several objects share a type name the one with the lowest id
// receives the replies. 0 means none, which is unambiguous because registration ignores id 0.
std::uint64_t ObjectOfType(std::string_view typeName) {
  for (const auto& [id, name] : Lib().objects)
    if (name == typeName) return id;
  return 0;
}

// The reply's bytes as the call's fault shapes them.
std::vector<std::uint8_t> Shape(const ZindleBufferBase& record, const Fault& fault) {
  std::vector<std::uint8_t> bytes;
  if (!record.Encode(bytes)) Error("a reply did not encode");
  if (fault.reply == Fault::Reply::Empty) bytes.clear();
  // With keepBytes 4 a 10-byte reply keeps its first 4 bytes; a keepBytes at or above the reply's
  // size leaves it whole.
  if (fault.reply == Fault::Reply::Truncated && fault.keepBytes < bytes.size()) bytes.resize(fault.keepBytes);
  return bytes;
}

// The callbacks are the game's; whatever they do, nothing escapes into the caller of the update.
template <class Fn>
void Guarded(const char* method, Fn&& call) {
  // Used at two levels: around each callback, so a throwing OnSignInProc handler does not stop the
  // OnStateChangeProc that follows, and around each whole reply in the update, so one failed piece
  // of work does not hold back the rest of the batch.
  try {
    call();
  } catch (const std::exception& e) {
    Error(std::string("the reply ") + method + " threw: " + e.what());
  } catch (...) {
    Error(std::string("the reply ") + method + " threw");
  }
}

void SendBuffer(const char* typeName, const char* method, const ZindleBufferBase& record, Call call) {
  // The receiver is looked up at delivery, not when the call was made. If the object has been
  // removed meanwhile the reply is lost, though the work behind it has already been done.
  const std::uint64_t id = ObjectOfType(typeName);
  if (id == 0 || Lib().buffer == nullptr) {
    Warn(std::string("no ") + typeName + " is registered for " + method);
    return;
  }
  const std::vector<std::uint8_t> bytes = Shape(record, FaultOf(call));
  static constexpr std::uint8_t kNoBytes[1] = {0};
  // An empty vector's data() may be null, so a reply of no bytes is sent as a valid pointer with
  // length 0. In either case the pointer is good only during the callback; a handler that wants
  // the bytes later must copy them.
  const std::uint8_t* data = bytes.empty() ? kNoBytes : bytes.data();
  Guarded(method, [&] { Lib().buffer(id, method, data, static_cast<std::int32_t>(bytes.size())); });
}

// Same delivery as SendBuffer, but the session state travels as the callback's plain integer and
// the QuarnResult as its encoded bytes.
void SendState(SigningState state, const QuarnResult& result, Call call) {
  const std::uint64_t id = ObjectOfType(kClient);
  if (id == 0 || Lib().resultBuffer == nullptr) {
    Warn("no client is registered for OnStateChangeProc");
    return;
  }
  const std::vector<std::uint8_t> bytes = Shape(result, FaultOf(call));
  static constexpr std::uint8_t kNoBytes[1] = {0};
  const std::uint8_t* data = bytes.empty() ? kNoBytes : bytes.data();
  Guarded("OnStateChangeProc", [&] {
    Lib().resultBuffer(id, "OnStateChangeProc", static_cast<std::int32_t>(state), data,
                       static_cast<std::int32_t>(bytes.size()));
  });
}

// Queues a reply for a later update; `work` runs then, with the task id, and sends what it answers.
std::int64_t Enqueue(Call call, std::function<void(std::int64_t)> work) {
  // The delay is read from the fault now, while the error and the reply's shape are read when the
  // work runs. Changing a fault between the two affects the answer but no longer its timing.
  Library& lib = Lib();
  const std::int64_t id = lib.nextTaskId++;
  PendingReply reply;
  reply.taskId = id;
  // A negative delay counts as 0, which means the next update that delivers.
  reply.framesLeft = std::max(0, FaultOf(call).delayFrames);
  reply.deliver = [id, work = std::move(work)] { work(id); };
  lib.pending.push_back(std::move(reply));
  return id;
}

// The call's configured failure, else the given check's.
QuarnResult Outcome(Call call, QuarnErrorCode otherwise = QuarnErrorCode::Success) {
  QuarnResult result;
  const Fault fault = FaultOf(call);
  // A configured error wins over the caller's own check: with a fault set, even a call without a
  // session reports the fault's code rather than NeedSignIn.
  result.ErrorCode = fault.error != QuarnErrorCode::Success ? fault.error : otherwise;
  if (!result.IsSuccess()) result.Reason = ErrorCodeName(result.ErrorCode);
  return result;
}

// Called from inside the queued work, so it judges the session at delivery. A load requested
// straight after a sign-in, with equal delays, succeeds in the same update because the sign-in was
// queued first and has already set the state.
QuarnErrorCode NeedsSession() { return SignedIn() ? QuarnErrorCode::Success : QuarnErrorCode::NeedSignIn; }

template <class Record>
bool DecodeArgument(const std::uint8_t* data, std::int32_t length, Record& record) {
  // Null data is accepted only with length 0; the decoder then gets a non-null pointer to no
  // bytes, and the record type decides whether that is a valid encoding.
  if (length < 0 || (data == nullptr && length > 0)) return false;
  static constexpr std::uint8_t kNoBytes[1] = {0};
  return record.Decode(data != nullptr ? data : kNoBytes, static_cast<std::size_t>(length));
}

std::int64_t SecondsSince1970(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  if (ec) return 0;
  // The file clock's epoch differs between platforms, so the time is converted to the system clock
  // before counting seconds. The caller gets 0 if the time can't be read.
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// --- the work behind each reply

void SignInNow(std::int64_t, ChannelType channel) {
  // The checks run from the most basic to the most specific and the first that fails decides the
  // code: with neither initialisation nor login the answer is Uninitialized, not SignInFailed. An
  // open id of 101 bytes gives InvalidArgument.
  Library& lib = Lib();
  QuarnErrorCode check = QuarnErrorCode::Success;
  if (!lib.initialised)
    check = QuarnErrorCode::Uninitialized;
  else if (!lib.hasLogin || lib.login.Flag != 0)
    check = QuarnErrorCode::SignInFailed;
  else if (channel == ChannelType::Empty || channel == ChannelType::None || lib.login.OpenId.empty() ||
           lib.login.OpenId.size() > kMaxOpenIdBytes)
    check = QuarnErrorCode::InvalidArgument;
  const QuarnResult result = Outcome(Call::SignIn, check);
  // Session fields change only on success, so a failed sign-in while an account is signed in
  // leaves that account in place, and the state reply below reports the unchanged state together
  // with the error.
  if (result.IsSuccess()) {
    lib.state = SigningState::SignedIn;
    lib.channel = channel;
    lib.openId = lib.login.OpenId;
  }
  SendBuffer(kClient, "OnSignInProc", result, Call::SignIn);
  SendState(result.IsSuccess() ? SigningState::SignedIn : lib.state, result, Call::SignIn);
}

void SignOutNow(std::int64_t) {
  Library& lib = Lib();
  // There is no check for a session: signing out while signed out succeeds and still sends both
  // replies. Only a configured fault makes it fail, and then the account stays signed in.
  const QuarnResult result = Outcome(Call::SignOut);
  if (result.IsSuccess()) {
    lib.state = SigningState::SignedOut;
    lib.openId.clear();
  }
  SendBuffer(kClient, "OnSignOutProc", result, Call::SignOut);
  SendState(lib.state, result, Call::SignOut);
}

void SaveNow(std::int64_t taskId, const std::string& bytes) {
  FlushDataResponseInfo reply;
  reply.GameId = Lib().info.GameID;
  reply.AsyncId = taskId;
  // Empty data is reported as FlushInvalidData even without a session, because that check comes
  // first.
  reply.Result = Outcome(Call::ProfileSave, bytes.empty() ? QuarnErrorCode::FlushInvalidData : NeedsSession());
  if (reply.Result.IsSuccess()) {
    const fs::path file = ProfileFile(Lib().openId);
    // The folder must exist before the write, and the account's first save is what creates it.
    // Each save replaces the previous profile whole.
    if (!engine::Files::CreateDirectory(file.parent_path()) || !engine::Files::WriteAllText(file, bytes)) {
      reply.Result.ErrorCode = QuarnErrorCode::InnerError;
      reply.Result.Reason = "the profile could not be stored";
    }
  }
  SendBuffer(kProfile, "OnFlushRemoteDataProc", reply, Call::ProfileSave);
}

void LoadNow(std::int64_t taskId) {
  LoadDataResponseInfo reply;
  reply.GameId = Lib().info.GameID;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::ProfileLoad, NeedsSession());
  if (reply.Result.IsSuccess()) {
    const fs::path file = ProfileFile(Lib().openId);
    // An account that has never saved is told apart from a failed read: LoadNoData for the missing
    // file, InnerError when the file is there but can't be read.
    if (!engine::Files::Exists(file)) {
      reply.Result.ErrorCode = QuarnErrorCode::LoadNoData;
    } else if (!engine::Files::ReadAllText(file, reply.Data)) {
      reply.Result.ErrorCode = QuarnErrorCode::InnerError;
      reply.Result.Reason = "the profile could not be read";
    }
    reply.Size = static_cast<std::uint32_t>(reply.Data.size());
  }
  SendBuffer(kProfile, "OnLoadRemoteDataProc", reply, Call::ProfileLoad);
}

void GetProfilesNow(std::int64_t taskId) {
  GetProfilesResponse reply;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::GetProfiles, NeedsSession());
  if (reply.Result.IsSuccess()) {
    for (const fs::path& file : engine::Files::ListFiles(AccountFolder(Lib().openId) / "files")) {
      if (file.extension() != ".dat") continue;
      ProfileInfo info;
      // The stem is the slot number, so "12.dat" is slot 12. stoll throws both for a name with no
      // leading number and for one too large for 64 bits; either way the file is skipped and the
      // listing goes on.
      try {
        info.Index = std::stoll(file.stem().string());
      } catch (const std::exception&) {
        continue;  // not one of ours
      }
      std::error_code ec;
      info.RemotePath = "files/" + file.filename().string();
      info.LastModifiedTime = SecondsSince1970(file);
      // The error-code overload does not throw; if the size can't be read it returns the largest
      // unsigned value, which becomes -1 here.
      info.FileSize = static_cast<std::int64_t>(fs::file_size(file, ec));
      reply.Profiles.push_back(std::move(info));
    }
    // Sorted by number so the order does not depend on the folder listing; by name, "10.dat" would
    // come before "2.dat".
    std::sort(reply.Profiles.begin(), reply.Profiles.end(),
              [](const ProfileInfo& a, const ProfileInfo& b) { return a.Index < b.Index; });
  }
  SendBuffer(kProfile, "OnGetProfilesProc", reply, Call::GetProfiles);
}

void RemoveProfileNow(std::int64_t taskId, std::int64_t index) {
  RemoveProfileResponse reply;
  reply.AsyncId = taskId;
  // A negative index answers InvalidArgument whether or not anyone is signed in; upload and
  // download judge it the same way.
  reply.Result = Outcome(Call::RemoveProfile, index < 0 ? QuarnErrorCode::InvalidArgument : NeedsSession());
  if (reply.Result.IsSuccess() && !engine::Files::Delete(ProfileSlot(Lib().openId, index)))
    reply.Result.ErrorCode = QuarnErrorCode::Empty;
  SendBuffer(kProfile, "OnRemoveProfileProc", reply, Call::RemoveProfile);
}

// Copies one file to another, reporting progress once it is done.
QuarnResult CopyProfile(std::int64_t taskId, const fs::path& from, const fs::path& to) {
  QuarnResult result;
  std::string bytes;
  // Upload and download share this with the paths swapped, so LoadNoData means a missing local
  // file for an upload and an empty slot for a download.
  if (!engine::Files::Exists(from)) {
    result.ErrorCode = QuarnErrorCode::LoadNoData;
    return result;
  }
  if (!engine::Files::ReadAllText(from, bytes) || !engine::Files::CreateDirectory(to.parent_path()) ||
      !engine::Files::WriteAllText(to, bytes)) {
    result.ErrorCode = QuarnErrorCode::InnerError;
    result.Reason = "the file could not be copied";
    return result;
  }
  // Sent once, after the whole file is written and before the caller's final reply: a 5000-byte
  // file reports 5000 of 5000. It goes out as Call::Pushed, so a fault on the upload or download
  // does not shape it.
  SyncProfileProgress progress;
  progress.AsyncId = taskId;
  progress.Complete = static_cast<std::int64_t>(bytes.size());
  progress.Target = progress.Complete;
  SendBuffer(kProfile, "OnSyncProfileProgress", progress, Call::Pushed);
  return result;
}

void UploadNow(std::int64_t taskId, std::int64_t index, const std::string& localPath) {
  UploadProfileResponse reply;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::UploadProfile, index < 0 ? QuarnErrorCode::InvalidArgument : NeedsSession());
  if (reply.Result.IsSuccess()) reply.Result = CopyProfile(taskId, localPath, ProfileSlot(Lib().openId, index));
  SendBuffer(kProfile, "OnUploadProfileProc", reply, Call::UploadProfile);
}

void DownloadNow(std::int64_t taskId, std::int64_t index, const std::string& localPath) {
  DownloadProfileResponse reply;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::DownloadProfile, index < 0 ? QuarnErrorCode::InvalidArgument : NeedsSession());
  if (reply.Result.IsSuccess()) reply.Result = CopyProfile(taskId, ProfileSlot(Lib().openId, index), localPath);
  SendBuffer(kProfile, "OnDownloadProfileProc", reply, Call::DownloadProfile);
}

void ReportNow(std::int64_t taskId, const ReportExcuteInfo& info) {
  ReportResponse reply;
  reply.AsyncId = taskId;
  // Nothing is recorded; the trace id and rule name are echoed so that the game can match the
  // answer to its report, and they are filled in on failure too.
  reply.Result = Outcome(Call::ReportExcute, NeedsSession());
  reply.TraceId = info.traceId;
  reply.RuleName = info.ruleName;
  SendBuffer(kExtend, "OnReportExcuteProc", reply, Call::ReportExcute);
}

void VoteNow(std::int64_t taskId, const VoteRecord& vote) {
  VoteResponse reply;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::Vote, NeedsSession());
  reply.vote_id = vote.vote_id;
  reply.data = vote.data;
  reply.set_id = vote.set_id;
  // The count lives in memory, is not tied to an account and outlasts a sign-out. Two votes for id
  // 7 in set 3 make the result for set 3 hold one item, 7 with count 2.
  if (reply.Result.IsSuccess()) ++Lib().votes[vote.set_id][vote.vote_id];
  SendBuffer(kExtend, "OnVoteProc", reply, Call::Vote);
}

void VoteResultNow(std::int64_t taskId, std::int32_t setId) {
  GetVoteResultResponse reply;
  reply.AsyncId = taskId;
  reply.Result = Outcome(Call::GetVoteResult, NeedsSession());
  reply.set_id = setId;
  if (reply.Result.IsSuccess())
    for (const auto& [voteId, count] : Lib().votes[setId]) {
      VoteItem item;
      item.vote_id = voteId;
      item.count = count;
      reply.vote_items.push_back(item);
    }
  SendBuffer(kExtend, "OnGetVoteResultProc", reply, Call::GetVoteResult);
}

// The first token of the type wins, and a login without one gives an empty string.
std::string TokenOfType(std::int32_t type) {
  for (const QuarnLoginTokenRet& token : Lib().login.Token)
    if (token.Type == type) return token.Desc;
  return {};
}

// Every entry point runs its body through this: a failure inside the stand-in is logged and answered with
// the entry's failure value, never thrown across the C boundary.
template <class R, class Fn>
R Entry(const char* name, R failure, Fn&& body) noexcept {
  try {
    // The type of the failure value fixes the return type. Entries that return nothing to the game
    // pass 0 and ignore the result.
    return body();
  } catch (const std::exception& e) {
    Error(std::string(name) + " failed: " + e.what());
  } catch (...) {
    Error(std::string(name) + " failed");
  }
  return failure;
}

}  // namespace

void Restart() { Lib().Restart(); }

#if BRISEL_DEVELOPER
// A fault is not used up by a call: it applies to each later call of that kind until it is
// replaced, cleared or dropped by a restart.
void SetFault(Call call, const Fault& fault) { Lib().faults[call] = fault; }
void ClearFaults() { Lib().faults.clear(); }

void PushInstructions(const SorvexResponse& response) {
  // The response is captured by value because it is sent in a later update. A Call::Pushed fault
  // can delay or shorten pushed replies, but its error code has no effect, as this path never asks
  // Outcome.
  Enqueue(Call::Pushed, [response](std::int64_t taskId) {
    // The captured copy is const inside the lambda, so a second one is made to carry the task id,
    // replacing any AsyncId the caller set.
    SorvexResponse sent = response;
    sent.AsyncId = taskId;
    SendBuffer(kExtend, "OnSorvexInstructionProc", sent, Call::Pushed);
  });
}

void PushWakeup(const WakeupRet& wakeup) {
  Enqueue(Call::Pushed, [wakeup](std::int64_t) { SendBuffer(kClient, "OnWakeupProc", wakeup, Call::Pushed); });
}

void EndSession(StopSessionReason reason) {
  // The session ends when the reply is delivered, not at this call; until then work still finds
  // the account signed in. The client gets only the state change, with no OnSignOutProc.
  Enqueue(Call::Pushed, [reason](std::int64_t) {
    Library& lib = Lib();
    lib.state = SigningState::SignedOut;
    lib.openId.clear();
    QuarnResult result;
    result.ErrorCode = QuarnErrorCode::PeerStopSession;
    result.ExtCode2 = static_cast<std::int32_t>(reason);
    SendState(SigningState::SignedOut, result, Call::Pushed);
  });
}

fs::path RemoteProfilePath(std::string_view openId) { return ProfileFile(openId); }
#endif

}  // namespace QuarnLibrary

using QuarnLibrary::Call;
using QuarnLibrary::Entry;
using QuarnLibrary::Lib;

extern "C" {

void lbase_addPlatformObject(uint64_t objectId, const char* typeName) {
  Entry("lbase_addPlatformObject", 0, [&] {
    // An id of 0 or a null name is ignored without a report. The name is copied, and registering
    // an id again replaces its type.
    if (objectId != 0 && typeName != nullptr) Lib().objects[objectId] = typeName;
    return 0;
  });
}

void lbase_removePlatformObject(uint64_t objectId) {
  Entry("lbase_removePlatformObject", 0, [&] { return static_cast<int>(Lib().objects.erase(objectId)); });
}

void lbase_setZindleSendMessageCallback(ZindleSendMessageCallback callback) { Lib().message = callback; }
void lbase_setZindleSendStructCallback(ZindleSendStructCallback callback) { Lib().structure = callback; }
void lbase_setZindleSendResultCallback(ZindleSendResultCallback callback) { Lib().result = callback; }
void lbase_setZindleSendResultStructCallback(ZindleSendResultStructCallback callback) {
  Lib().resultStruct = callback;
}
// With a null callback here the replies sent through it are dropped with a warning, while their
// work is still carried out.
void lbase_setZindleSendBufferCallback(ZindleSendBufferCallback callback) { Lib().buffer = callback; }
void lbase_setZindleSendResultBufferCallback(ZindleSendResultBufferCallback callback) {
  Lib().resultBuffer = callback;
}
void lbase_setZindleSendResultStructBufferCallback(ZindleSendResultStructBufferCallback callback) {
  Lib().resultStructBuffer = callback;
}
void lbase_setZindleSendVoidMethodCallback(ZindleSendVoidMethodCallback callback) { Lib().voidMethod = callback; }

bool nimbra_quarn_initialize(const uint8_t* data, int32_t length) {
  return Entry("nimbra_quarn_initialize", false, [&] {
    // Decoded into a local so that a refused call leaves the earlier settings and the initialised
    // flag as they were.
    InitializeInfo info;
    if (!QuarnLibrary::DecodeArgument(data, length, info) ||
        QuarnLibrary::FaultOf(Call::Initialize).error != QuarnErrorCode::Success)
      return false;
    Lib().info = info;
    Lib().initialised = true;
    return true;
  });
}

bool nimbra_quarn_set_loginret(const uint8_t* data, int32_t length, const char* appId) {
  return Entry("nimbra_quarn_set_loginret", false, [&] {
    QuarnLoginRet login;
    // Initialisation must come first. The login's own Flag and open id are not judged here but
    // when a sign-in runs, so true does not mean that signing in will succeed.
    if (!Lib().initialised || !QuarnLibrary::DecodeArgument(data, length, login) ||
        QuarnLibrary::FaultOf(Call::SetLoginRet).error != QuarnErrorCode::Success)
      return false;
    Lib().login = std::move(login);
    Lib().loginAppId = appId != nullptr ? appId : "";
    // The login is kept through a sign-out, so a later sign-in can reuse it until another one
    // replaces it.
    Lib().hasLogin = true;
    return true;
  });
}

void nimbra_quarn_signin(int32_t channel) {
  Entry("nimbra_quarn_signin", 0, [&] {
    const auto type = static_cast<ChannelType>(channel);
    // The login is read when the queued work runs, so one set after this call but before the
    // delivering update is the one that counts. The task id is dropped because the entry returns
    // nothing.
    QuarnLibrary::Enqueue(Call::SignIn, [type](std::int64_t id) { QuarnLibrary::SignInNow(id, type); });
    return 0;
  });
}

void nimbra_quarn_signout(void) {
  Entry("nimbra_quarn_signout", 0, [&] {
    QuarnLibrary::Enqueue(Call::SignOut, QuarnLibrary::SignOutNow);
    return 0;
  });
}

void nimbra_quarn_update(void) {
  Entry("nimbra_quarn_update", 0, [&] {
    QuarnLibrary::Library& lib = Lib();
    if (lib.delivering) return 0;  // a reply handler pumping again waits for the next frame
    // Only replies already due go out; those queued by the handlers wait for a later update.
    std::vector<QuarnLibrary::PendingReply> due;
    std::erase_if(lib.pending, [&](QuarnLibrary::PendingReply& reply) {
      // A paused reply does not count down either, so after a resume it waits out the frames it
      // had left.
      if (reply.paused) return false;
      // With a delay of 2, the first two updates count 2 to 1 and 1 to 0, and the third delivers.
      if (reply.framesLeft > 0) {
        --reply.framesLeft;
        return false;
      }
      due.push_back(std::move(reply));
      return true;
    });
    // Replies run from the local list, not from the queue, because their handlers may queue,
    // cancel or pause tasks and so change lib.pending. The flag must be cleared after the loop or
    // each later update would return at once.
    lib.delivering = true;
    for (QuarnLibrary::PendingReply& reply : due) QuarnLibrary::Guarded("update", reply.deliver);
    Lib().delivering = false;
    return 0;
  });
}

void nimbra_quarn_quit(void) {
  Entry("nimbra_quarn_quit", 0, [&] {
    if (!Lib().pending.empty())
      QuarnLibrary::Warn("quit with " + std::to_string(Lib().pending.size()) + " replies unsent");
    // Dropped replies never run their work, so a save still queued is not written. Session, login
    // and registrations are left alone.
    Lib().pending.clear();
    return 0;
  });
}

int64_t nimbra_quarn_profile_save(const uint8_t* data, int32_t count) {
  return Entry("nimbra_quarn_profile_save", int64_t{-1}, [&]() -> int64_t {
    // Only impossible arguments are refused here. A count of 0 gets a task id and later fails with
    // FlushInvalidData.
    if (count < 0 || (data == nullptr && count > 0)) return -1;
    // The bytes are copied because the write happens in a later update, when the caller's buffer
    // may be gone.
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
    return QuarnLibrary::Enqueue(
        Call::ProfileSave, [bytes = std::move(bytes)](std::int64_t id) { QuarnLibrary::SaveNow(id, bytes); });
  });
}

int64_t nimbra_quarn_profile_load(void) {
  return Entry("nimbra_quarn_profile_load", int64_t{-1},
               [&] { return QuarnLibrary::Enqueue(Call::ProfileLoad, QuarnLibrary::LoadNow); });
}

int64_t nimbra_quarn_get_profiles(void) {
  return Entry("nimbra_quarn_get_profiles", int64_t{-1},
               [&] { return QuarnLibrary::Enqueue(Call::GetProfiles, QuarnLibrary::GetProfilesNow); });
}

int64_t nimbra_quarn_remove_profile(int64_t index) {
  return Entry("nimbra_quarn_remove_profile", int64_t{-1}, [&] {
    return QuarnLibrary::Enqueue(Call::RemoveProfile,
                                 [index](std::int64_t id) { QuarnLibrary::RemoveProfileNow(id, index); });
  });
}

int64_t nimbra_quarn_upload_profile(int64_t index, const char* localPath) {
  // The return type is spelled out because the body returns both a plain int -1 and a 64-bit id,
  // which a lambda can't reconcile by itself.
  return Entry("nimbra_quarn_upload_profile", int64_t{-1}, [&]() -> int64_t {
    if (localPath == nullptr || *localPath == '\0') return -1;
    return QuarnLibrary::Enqueue(Call::UploadProfile, [index, path = std::string(localPath)](std::int64_t id) {
      QuarnLibrary::UploadNow(id, index, path);
    });
  });
}

int64_t nimbra_quarn_download_profile(int64_t index, const char* localPath) {
  return Entry("nimbra_quarn_download_profile", int64_t{-1}, [&]() -> int64_t {
    if (localPath == nullptr || *localPath == '\0') return -1;
    // Only the path's text is copied now; the destination is not touched until the reply falls
    // due, and its parent folder is created then if needed.
    return QuarnLibrary::Enqueue(Call::DownloadProfile, [index, path = std::string(localPath)](std::int64_t id) {
      QuarnLibrary::DownloadNow(id, index, path);
    });
  });
}

bool nimbra_quarn_cancel_task(int64_t taskId) {
  return Entry("nimbra_quarn_cancel_task", false, [&] {
    // Cancelling removes the work as well as the reply, and no reply reports it. A reply in the
    // batch now being delivered has already left the queue, so cancelling it from a handler gives
    // false and it still goes out.
    return std::erase_if(Lib().pending, [&](const auto& reply) { return reply.taskId == taskId; }) > 0;
  });
}

bool nimbra_quarn_pause_task(int64_t taskId) {
  return Entry("nimbra_quarn_pause_task", false, [&] {
    // True means the task is still queued, even if it was already paused; unknown or already
    // delivered ids give false.
    for (auto& reply : Lib().pending)
      if (reply.taskId == taskId) return reply.paused = true;
    return false;
  });
}

bool nimbra_quarn_resume_task(int64_t taskId) {
  return Entry("nimbra_quarn_resume_task", false, [&] {
    for (auto& reply : Lib().pending)
      if (reply.taskId == taskId) {
        reply.paused = false;
        return true;
      }
    return false;
  });
}

int64_t nimbra_quarn_extend_ReportExcute(const uint8_t* data, int32_t length) {
  return Entry("nimbra_quarn_extend_ReportExcute", int64_t{-1}, [&]() -> int64_t {
    ReportExcuteInfo info;
    // A record that does not decode is refused at once with -1 and no reply; a missing session is
    // reported later, in the reply.
    if (!QuarnLibrary::DecodeArgument(data, length, info)) return -1;
    return QuarnLibrary::Enqueue(Call::ReportExcute,
                                 [info](std::int64_t id) { QuarnLibrary::ReportNow(id, info); });
  });
}

int64_t nimbra_quarn_extend_Vote(const uint8_t* data, int32_t length) {
  return Entry("nimbra_quarn_extend_Vote", int64_t{-1}, [&]() -> int64_t {
    VoteRecord vote;
    if (!QuarnLibrary::DecodeArgument(data, length, vote)) return -1;
    return QuarnLibrary::Enqueue(Call::Vote, [vote](std::int64_t id) { QuarnLibrary::VoteNow(id, vote); });
  });
}

int64_t nimbra_quarn_extend_GetVoteResult(int32_t setId) {
  return Entry("nimbra_quarn_extend_GetVoteResult", int64_t{-1}, [&] {
    return QuarnLibrary::Enqueue(Call::GetVoteResult,
                                 [setId](std::int64_t id) { QuarnLibrary::VoteResultNow(id, setId); });
  });
}

int32_t nimbra_quarn_extend_GetRecord(uint8_t* buffer, int32_t* size) {
  // The one data call here that answers at once instead of queueing, so a delay fault has no
  // effect on it.
  return Entry("nimbra_quarn_extend_GetRecord", static_cast<int32_t>(QuarnErrorCode::InnerError), [&] {
    const auto code = [](QuarnErrorCode c) { return static_cast<int32_t>(c); };
    if (size == nullptr) return code(QuarnErrorCode::InvalidArgument);
    // The capacity is read before *size is zeroed, so the error exits report 0 bytes. A null
    // buffer or negative size counts as no room, which lets a caller ask for the needed size
    // first.
    const std::int32_t capacity = buffer != nullptr ? std::max(0, *size) : 0;
    *size = 0;
    const QuarnLibrary::Fault fault = QuarnLibrary::FaultOf(Call::GetRecord);
    if (fault.error != QuarnErrorCode::Success) return code(fault.error);
    if (!QuarnLibrary::SignedIn()) return code(QuarnErrorCode::NeedSignIn);
    QuarnAccountInfo account;
    account.Channel = Lib().channel;
    account.OpenId = Lib().openId;
    account.AccessToken = QuarnLibrary::TokenOfType(QuarnLoginTokenRet::kTokenAccess);
    account.RefreshToken = QuarnLibrary::TokenOfType(QuarnLoginTokenRet::kTokenRefresh);
    const std::vector<std::uint8_t> bytes = QuarnLibrary::Shape(account, fault);
    // Nothing is copied when the record does not fit: if it takes 40 bytes and the buffer holds
    // 10, the caller gets FailedToAllocate with *size 40 and can retry with a larger buffer. The
    // size compared is the one after the fault has shaped the bytes.
    if (bytes.size() > static_cast<std::size_t>(capacity)) {
      *size = static_cast<std::int32_t>(bytes.size());  // what it would take
      return code(QuarnErrorCode::FailedToAllocate);
    }
    // With no bytes to copy the buffer may be null, and memcpy must not be given a null pointer
    // even for a length of 0.
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    *size = fault.claimedSize >= 0 ? fault.claimedSize : static_cast<std::int32_t>(bytes.size());
    return code(QuarnErrorCode::Success);
  });
}

}  // extern "C"
