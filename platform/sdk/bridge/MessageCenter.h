#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "core/ContentTypes.h"
#include "platform/sdk/bridge/IPELMLisener.h"

namespace Pelm {

// The single receiving point of the SDK's callbacks. The adapter calls `MessageConsumer` on any thread:
// the two crash-report queries are answered there and then, every other message waits in one queue under
// one lock. The component, on a scene object kept for the whole run, takes at most one message a frame,
// reads its handler's name from "PelmMethod" and calls that handler, which reads the result record and
// raises its event on the main thread.
class MessageCenter : public engine::Component, public IPELMLisener {
 public:
  // What the adapter is given: a JSON message in, an answer out, both NUL-terminated UTF-8; the answer is
  // allocated with malloc and the caller frees it.
  using BridgeCallback = char* (*)(const char* jsonStr);

  static constexpr const char* BRIDGE_OBJECT_NAME = "PELMCallbackBridge";

  // The live component, made with its kept object on first use (main thread).
  static MessageCenter* Instance();
  void Init();

  // Routes one message on the calling thread and gives the answer: the crash reporter's text for its two
  // queries, else "". A null or empty text queues nothing. Never fails towards its caller.
  static std::string MessageConsumer(const char* jsonStr) noexcept;
  // The C function that forwards to `MessageConsumer`, for the adapter.
  static BridgeCallback NativeCallback();

  // The flat reading used to route a message before it is queued: members split at every "," and ":",
  // double quotes dropped, the first of a key kept. Nested values are not told apart.
  static std::map<std::string, std::string> simpleParseJson(std::string_view json);
  // What is queued in place of a message that could not be routed. The failure's text is escaped so it
  // cannot close the quoted value and add members of its own.
  static std::string ConsumerFailureText(std::string_view failure);

  // A message delivered to the object by name on the main thread; the answer is dropped.
  void OnPELMMessage(std::string result);

  void Update() override;
  void OnDestroy() override;

  // The record handlers: each reads its record and raises its event.
  void OnLoginNotify(const std::string& json) override;
  void OnChannelPermissionAuthNotify(const std::string& json) override;
  void OnShareNotify(const std::string& json) override;
  void OnWakeupNotify(const std::string& json) override;
  void OnRelationNotify(const std::string& json) override;
  void OnLocationNotify(const std::string& json) override;
  void OnLocationGotNotify(const std::string& json) override;
  void OnFeedbackNotify(const std::string& json) override;
  std::string OnCrashExtMessageNotify() override;
  std::optional<std::vector<std::uint8_t>> OnCrashExtDataNotify() override;
  void OnADNotify(const std::string& json) override;
  void OnQueryGroupInfoNotify(const std::string& json) override;
  void OnJoinYqGroupNotify(const std::string& json) override;
  void OnCreateYqGroupNotify(const std::string& json) override;
  void OnQueryYqGroupStatusNotify(const std::string& json) override;
  void OnUnbindGroupNotify(const std::string& json) override;
  void OnCreateGroupV2Notify(const std::string& json) override;
  void OnJoinGroupV2Notify(const std::string& json) override;
  void OnQueryGroupInfoV2Notify(const std::string& json) override;
  void OnUnbindGroupV2Notify(const std::string& json) override;
  void OnGetGroupCodeV2Notify(const std::string& json) override;
  void OnQueryBindGuildV2Notify(const std::string& json) override;
  void OnBindExistGroupV2Notify(const std::string& json) override;
  void OnGetGroupListV2Notify(const std::string& json) override;
  void OnRemindGuildLeaderV2Notify(const std::string& json) override;
  void OnAddYqCardNotify(const std::string& json) override;
  void OnADBackPressedNotify(const std::string& json) override;
  void OnCheckNeedUpdateInfo(const std::string& json) override;
  void OnDownloadAppProgressChanged(const std::string& json) override;
  void OnDownloadAppStateChanged(const std::string& json) override;
  void OnDownloadTarvoProgressChanged(const std::string& json) override;
  void OnDownloadTarvoStateChanged(const std::string& json) override;
  void OnJsCallback(const std::string& json) override;
  void OnWebProgressChanged(const std::string& json) override;
  void OnWebClose(const std::string& json) override;
  void OnLocationGotCountryFromIPNotify(const std::string& json) override;
  void OnLocationGetIPInfoNotify(const std::string& json) override;
  void OnCheckULNotify(const std::string& json);
  void OnRealNameAuthNotify(const std::string& json);
  void OnJoinKavoGroupNotify(const std::string& json);
  void OnWebviewNotify(const std::string& json);
  void OnQueryGroupKeyNotify(const std::string& json);
  void OnBindGroupNotify(const std::string& json);

  // Drops every waiting message and forgets the component, as at the start of a run (tests).
  static void ResetRunState();

 private:
  friend void ::RegisterSdkTypes();  // registers the developer-only entries

  using Handler = void (MessageCenter::*)(const std::string& json);
  // The handler of exactly that name; none when there is no such handler.
  static Handler FindHandler(std::string_view name);
  // Handles one message taken from the queue; nothing escapes.
  void Dispatch(const std::string& message);
  // The handler's name, or why there is none.
  static bool ReadMethod(const std::string& message, std::string& method, std::string& failure);

#ifdef BRISEL_DEVELOPER
  // Canned results for trying the login and wake-up roads without the SDK; developer builds only, since
  // they fake a login.
  void NotifyLogin();
  void NotifyWakeup();
#endif

  static inline engine::Ref<MessageCenter> instance;
  static inline engine::Ref<engine::GameObject> bridgeSceneObject;
};

}  // namespace Pelm

// The C entry of `MessageCenter::MessageConsumer`, callable from any native thread. The caller keeps its
// text and owns the answer (malloc'd; null only when no memory is left). Nothing is thrown across it.
extern "C" char* MessageConsumer(const char* jsonStr) noexcept;
