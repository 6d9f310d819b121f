#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/cloud/Multicast.h"
#include "platform/services/cloud/QuarnRecords.h"
#include "platform/services/cloud/ZindleObject.h"

namespace Quarn {

// The cloud profile's save and load, and its profile files. Each call gives the library's task id now
// (-1 when it refuses the call) and its reply comes later as the event of the same name.
class ProfileService : public ZindleObject {
 public:
  static ProfileService* Instance();
  static void ResetForNewRun();

  ProfileService();

  Multicast<const FlushDataResponseInfo&> FlushRemoteDataEvent;
  Multicast<const LoadDataResponseInfo&> LoadRemoteDataEvent;
  Multicast<const GetProfilesResponse&> GetProfilesEvent;
  Multicast<const RemoveProfileResponse&> RemoveProfileEvent;
  Multicast<const UploadProfileResponse&> UploadProfileEvent;
  Multicast<const DownloadProfileResponse&> DownloadProfileEvent;
  Multicast<const SyncProfileProgress&> SyncProfileProgressEvent;

  // Sends the smaller of the array's length and `length` bytes as the player's cloud file.
  std::int64_t FlushRemoteData(std::span<const std::uint8_t> bytes, int length);
  std::int64_t LoadRemoteData();
  std::int64_t GetProfiles();
  std::int64_t RemoveProfile(std::int64_t index);
  std::int64_t UploadProfile(std::int64_t index, const std::string& localPath);
  std::int64_t DownloadProfile(std::int64_t index, const std::string& localPath);
  bool CancelTask(std::int64_t taskId);
  bool PauseTask(std::int64_t taskId);
  bool ResumeTask(std::int64_t taskId);

  bool DeliverBuffer(std::string_view method, const ReplyBytes* bytes) override;

 private:
  void OnFlushRemoteDataProc(const ReplyBytes* bytes);
  void OnLoadRemoteDataProc(const ReplyBytes* bytes);
  void OnGetProfilesProc(const ReplyBytes* bytes);
  void OnRemoveProfileProc(const ReplyBytes* bytes);
  void OnUploadProfileProc(const ReplyBytes* bytes);
  void OnDownloadProfileProc(const ReplyBytes* bytes);
  void OnSyncProfileProgress(const ReplyBytes* bytes);
};

}  // namespace Quarn
