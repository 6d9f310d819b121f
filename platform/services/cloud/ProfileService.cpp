/*
 * Passes profile requests to the cloud library's C functions and turns the library's named replies
 * into typed events. A call returns at once with what the library answered; the outcome of a task
 * comes later through DeliverBuffer, which picks a handler by name, and the handler decodes the
 * bytes and raises its event. One instance serves the run, so a caller must subscribe on it before
 * the reply arrives.
 */
#include "platform/services/cloud/ProfileService.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/TypeName.h"
#include "platform/services/cloud/ReplyDecoding.h"
#include "platform/services/cloud/library/QuarnLibrary.h"

namespace Quarn {

namespace {
// Owns the service. As a function-local static it is built on first use, whatever the order in
// which other globals are initialised.
std::unique_ptr<ProfileService>& Slot() {
  static std::unique_ptr<ProfileService> service;
  return service;
}
}  // namespace

ProfileService* ProfileService::Instance() {
  if (!Slot()) Slot() = std::make_unique<ProfileService>();
  return Slot().get();
}

// Destroys the service together with its events and their subscriptions. Pointers taken from
// Instance earlier dangle afterwards, and the next Instance call builds a service without
// subscribers.
void ProfileService::ResetForNewRun() { Slot().reset(); }

ProfileService::ProfileService() : ZindleObject(engine::TypeName<ProfileService>()) {}

std::int64_t ProfileService::FlushRemoteData(std::span<const std::uint8_t> bytes, int length) {
  // Compared in 64 bits so that neither side changes sign: 10 bytes with length 4 gives 4, with
  // length 20 gives 10. A length of -7 stays -7 here and is raised to -1 below.
  const std::int64_t count = std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), length);
  return nimbra_quarn_profile_save(bytes.data(), static_cast<std::int32_t>(std::max<std::int64_t>(count, -1)));
}

std::int64_t ProfileService::LoadRemoteData() { return nimbra_quarn_profile_load(); }
std::int64_t ProfileService::GetProfiles() { return nimbra_quarn_get_profiles(); }
std::int64_t ProfileService::RemoveProfile(std::int64_t index) { return nimbra_quarn_remove_profile(index); }
std::int64_t ProfileService::UploadProfile(std::int64_t index, const std::string& localPath) {
  return nimbra_quarn_upload_profile(index, localPath.c_str());
}
std::int64_t ProfileService::DownloadProfile(std::int64_t index, const std::string& localPath) {
  return nimbra_quarn_download_profile(index, localPath.c_str());
}
bool ProfileService::CancelTask(std::int64_t taskId) { return nimbra_quarn_cancel_task(taskId); }
bool ProfileService::PauseTask(std::int64_t taskId) { return nimbra_quarn_pause_task(taskId); }
bool ProfileService::ResumeTask(std::int64_t taskId) { return nimbra_quarn_resume_task(taskId); }

bool ProfileService::DeliverBuffer(std::string_view method, const ReplyBytes* bytes) {
  // A new reply needs a handler, a row here and a larger array size. The handlers are member
  // pointers, so one table serves whichever instance is current.
  static const std::array<BufferReply<ProfileService>, 7> replies{{
      {"OnFlushRemoteDataProc", &ProfileService::OnFlushRemoteDataProc},
      {"OnLoadRemoteDataProc", &ProfileService::OnLoadRemoteDataProc},
      {"OnGetProfilesProc", &ProfileService::OnGetProfilesProc},
      {"OnRemoveProfileProc", &ProfileService::OnRemoveProfileProc},
      {"OnUploadProfileProc", &ProfileService::OnUploadProfileProc},
      {"OnDownloadProfileProc", &ProfileService::OnDownloadProfileProc},
      {"OnSyncProfileProgress", &ProfileService::OnSyncProfileProgress},
  }};
  return DeliverReply(*this, replies, method, bytes);
}

void ProfileService::OnFlushRemoteDataProc(const ReplyBytes* bytes) {
  RaiseReply<FlushDataResponseInfo>("OnFlushRemoteDataProc", bytes, FlushRemoteDataEvent);
}
void ProfileService::OnLoadRemoteDataProc(const ReplyBytes* bytes) {
  RaiseReply<LoadDataResponseInfo>("OnLoadRemoteDataProc", bytes, LoadRemoteDataEvent);
}
void ProfileService::OnGetProfilesProc(const ReplyBytes* bytes) {
  RaiseReply<GetProfilesResponse>("OnGetProfilesProc", bytes, GetProfilesEvent);
}
void ProfileService::OnRemoveProfileProc(const ReplyBytes* bytes) {
  RaiseReply<RemoveProfileResponse>("OnRemoveProfileProc", bytes, RemoveProfileEvent);
}
void ProfileService::OnUploadProfileProc(const ReplyBytes* bytes) {
  RaiseReply<UploadProfileResponse>("OnUploadProfileProc", bytes, UploadProfileEvent);
}
void ProfileService::OnDownloadProfileProc(const ReplyBytes* bytes) {
  RaiseReply<DownloadProfileResponse>("OnDownloadProfileProc", bytes, DownloadProfileEvent);
}
void ProfileService::OnSyncProfileProgress(const ReplyBytes* bytes) {
  // This record holds no QuarnResult, so it can tell how far a task has come but not whether it
  // failed.
  RaiseReply<SyncProfileProgress>("OnSyncProfileProgress", bytes, SyncProfileProgressEvent);
}

}  // namespace Quarn
