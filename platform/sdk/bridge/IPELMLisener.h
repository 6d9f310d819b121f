/*
 * Declares the SDK's callbacks as pure virtual operations, with no state and no behaviour.
 * MessageCenter implements them, and a queued message reaches its override by name, through the
 * table in FindHandler. The notify operations return nothing, since their result leaves as an
 * event, while the two crash queries hand their answer back to the caller. A new operation needs
 * an override in MessageCenter, which would otherwise be abstract, and a line in that table, or
 * Dispatch will log its messages as having no handler.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pelm {

// The SDK's callback operations, in its slot order. Each takes the whole JSON message, except the two
// crash-report queries, which answer the crash reporter.
class IPELMLisener {
 public:
  virtual ~IPELMLisener() = default;

  virtual void OnLoginNotify(const std::string& json) = 0;
  virtual void OnChannelPermissionAuthNotify(const std::string& json) = 0;
  virtual void OnShareNotify(const std::string& json) = 0;
  virtual void OnWakeupNotify(const std::string& json) = 0;
  virtual void OnRelationNotify(const std::string& json) = 0;
  virtual void OnLocationNotify(const std::string& json) = 0;
  virtual void OnLocationGotNotify(const std::string& json) = 0;
  virtual void OnFeedbackNotify(const std::string& json) = 0;
  // Has no line in the handler table: MessageConsumer sees this name first and takes the answer
  // from PelmEvent on the calling thread.
  virtual std::string OnCrashExtMessageNotify() = 0;
  // An empty optional says there is no data, as distinct from a vector of zero bytes;
  // MessageConsumer turns both into an empty string.
  virtual std::optional<std::vector<std::uint8_t>> OnCrashExtDataNotify() = 0;
  virtual void OnADNotify(const std::string& json) = 0;
  virtual void OnQueryGroupInfoNotify(const std::string& json) = 0;
  virtual void OnJoinYqGroupNotify(const std::string& json) = 0;
  virtual void OnCreateYqGroupNotify(const std::string& json) = 0;
  virtual void OnQueryYqGroupStatusNotify(const std::string& json) = 0;
  virtual void OnUnbindGroupNotify(const std::string& json) = 0;
  virtual void OnCreateGroupV2Notify(const std::string& json) = 0;
  virtual void OnJoinGroupV2Notify(const std::string& json) = 0;
  virtual void OnQueryGroupInfoV2Notify(const std::string& json) = 0;
  virtual void OnUnbindGroupV2Notify(const std::string& json) = 0;
  virtual void OnGetGroupCodeV2Notify(const std::string& json) = 0;
  virtual void OnQueryBindGuildV2Notify(const std::string& json) = 0;
  virtual void OnBindExistGroupV2Notify(const std::string& json) = 0;
  virtual void OnGetGroupListV2Notify(const std::string& json) = 0;
  virtual void OnRemindGuildLeaderV2Notify(const std::string& json) = 0;
  virtual void OnAddYqCardNotify(const std::string& json) = 0;
  virtual void OnADBackPressedNotify(const std::string& json) = 0;
  virtual void OnCheckNeedUpdateInfo(const std::string& json) = 0;
  virtual void OnDownloadAppProgressChanged(const std::string& json) = 0;
  virtual void OnDownloadAppStateChanged(const std::string& json) = 0;
  virtual void OnDownloadTarvoProgressChanged(const std::string& json) = 0;
  virtual void OnDownloadTarvoStateChanged(const std::string& json) = 0;
  virtual void OnJsCallback(const std::string& json) = 0;
  virtual void OnWebProgressChanged(const std::string& json) = 0;
  virtual void OnWebClose(const std::string& json) = 0;
  virtual void OnLocationGotCountryFromIPNotify(const std::string& json) = 0;
  virtual void OnLocationGetIPInfoNotify(const std::string& json) = 0;
};

}  // namespace Pelm
