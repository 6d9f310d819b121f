/*
 * Declares the hub through which SDK results reach game code, with a named delegate type for each
 * event. Game code takes the hub from Instance() and adds or removes callbacks on the public event
 * members; the bridge calls a Handle method, which calls that event's subscribers before it
 * returns. Each event keeps its own list, so a change to one does not touch another. Many delegate
 * names are aliases of one and the same type, such as all those built on GroupRet, so the compiler
 * does not notice a callback added to the wrong event of the same signature.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/events/PelmDelegate.h"
#include "platform/sdk/records/ResultRecords.h"

namespace Pelm {

using LoginDelegate = Delegate<void(const LoginRet&)>;
using ChannelPermissionAuthDelegate = Delegate<void(const LoginRet&)>;
using CheckULDelegate = Delegate<void(const CheckULRet&)>;
using WakeupDelegate = Delegate<void(const WakeupRet&)>;
using ShareDelegate = Delegate<void(const ShareRet&)>;
using RelationDelegate = Delegate<void(const RelationRet&)>;
using NearbyDelegate = Delegate<void(const RelationRet&)>;
using LocateDelegate = Delegate<void(const LocationRet&)>;
using OnLocationGotCountryFromIPDelegate = Delegate<void(const CountryFromIPRet&)>;
using OnLocationGetIPInfoDelegate = Delegate<void(const GetIPInfoRet&)>;
using FeedbackDelegate = Delegate<void(int flag, const std::string& desc)>;
using CrashReportMessageDelegate = Delegate<std::string()>;
using CrashReportDataDelegate = Delegate<std::vector<std::uint8_t>()>;
using ShowADDelegate = Delegate<void(const ADRet&)>;
using ADBackPressedDelegate = Delegate<void(const ADRet&)>;
using QueryGroupDelegate = Delegate<void(const GroupRet&)>;
using CreateYqGroupDelegate = Delegate<void(const GroupRet&)>;
using JoinYqGroupDelegate = Delegate<void(const GroupRet&)>;
using JoinKavoGroupDelegate = Delegate<void(const GroupRet&)>;
using QueryYqGroupStatusDelegate = Delegate<void(const GroupRet&)>;
using BindGroupDelegate = Delegate<void(const GroupRet&)>;
using UnbindGroupDelegate = Delegate<void(const GroupRet&)>;
using QueryKavoGroupKeyDelegate = Delegate<void(const GroupRet&)>;
using OnCreateGroupV2Delegate = Delegate<void(const GroupRet&)>;
using OnJoinGroupV2Delegate = Delegate<void(const GroupRet&)>;
using OnQueryGroupInfoV2Delegate = Delegate<void(const GroupRet&)>;
using OnUnbindGroupV2Delegate = Delegate<void(const GroupRet&)>;
using OnGetGroupCodeV2Delegate = Delegate<void(const GroupRet&)>;
using OnQueryBindGuildV2Delegate = Delegate<void(const GroupRet&)>;
using OnBindExistGroupV2Delegate = Delegate<void(const GroupRet&)>;
using OnGetGroupListV2Delegate = Delegate<void(const GroupRet&)>;
using OnRemindGuildLeaderV2Delegate = Delegate<void(const GroupRet&)>;
using RealNameAuthDelegate = Delegate<void(const RealNameAuthRet&)>;
using WebviewDelegate = Delegate<void(const WebviewRet&)>;
using AddYqCardDelegate = Delegate<void(const CardRet&)>;
using CheckUpdateDelegate = Delegate<void(std::int64_t newApkSize, const std::string& newFeature, std::int64_t patchSize,
                                          int status, const std::string& updateDownloadUrl, int updateMethod)>;
using DownloadAppProgressDelegate = Delegate<void(std::int64_t receiveDataLen, std::int64_t totalDataLen)>;
using DownloadAppStateDelegate = Delegate<void(int state, int errorCode, const std::string& errorMsg)>;
using DownloadTarvoProgressDelegate =
    Delegate<void(const std::string& url, std::int64_t receiveDataLen, std::int64_t totalDataLen)>;
using DownloadTarvoStateDelegate =
    Delegate<void(const std::string& url, int state, int errorCode, const std::string& errorMsg)>;
using OnJsCallbackDelegate = Delegate<void(const std::string& jsParams)>;
using OnWebProgressChangedDelegate = Delegate<void(const std::string& url, float progress)>;
using OnWebCloseDelegate = Delegate<void()>;
using OnReceiveNotificationResponseDelegate = Delegate<void(const std::string& userInfo)>;

// Where game code hears the SDK's results: one event per kind of result, raised on the main thread by the
// callback bridge (the two crash-report queries excepted, which run on the SDK's thread). Subscribers are
// called in the order they subscribed, each with the same record; one that fails is logged and ends that
// raise, and the failure goes no further.
class PelmEvent {
 public:
  // The hub is created on first use and shared by the whole process. It keeps plain pointers to
  // objects bound with Delegate::Bind, so such an object must be removed from its events before it
  // is destroyed.
  static PelmEvent& Instance();

  // The events are public so that Add and Remove are called straight on them, from any thread.
  // Remove needs a delegate equal to the one added: binding the same method to the same object
  // again matches, but a lambda written out a second time does not, so keep the delegate made from
  // a lambda if it has to be removed later.
  Event<void(const LoginRet&)> LoginEvent;
  // Carries the same record type as LoginEvent but keeps its own list, so a login subscriber hears
  // nothing from here unless it is added to both.
  Event<void(const LoginRet&)> ChannelPermissionAuthEvent;
  Event<void(const CheckULRet&)> CheckULEvent;
  Event<void(const WakeupRet&)> WakeupEvent;
  Event<void(const ShareRet&)> ShareEvent;
  Event<void(const RelationRet&)> RelationEvent;
  // Raised by HandleLocationNotify, and carries a relation record; the location record goes out
  // through LocateEvent, raised by HandleLocationGotNotify.
  Event<void(const RelationRet&)> NearbyEvent;
  Event<void(const LocationRet&)> LocateEvent;
  Event<void(const CountryFromIPRet&)> OnLocationGotCountryFromIPEvent;
  Event<void(const GetIPInfoRet&)> OnLocationGetIPInfoEvent;
  Event<void(int, const std::string&)> FeedbackEvent;
  // This event and the next ask for a value instead of announcing one. The last answer wins, so a
  // second subscriber replaces the first one's text and does not add to it.
  Event<std::string()> CrashReportMessageEvent;
  // An empty vector still counts as an answer. Since the two crash queries run off the main
  // thread, a subscriber must guard whatever it shares with main-thread code.
  Event<std::vector<std::uint8_t>()> CrashReportDataEvent;
  Event<void(const ADRet&)> ShowADEvent;
  Event<void(const ADRet&)> ADBackPressedEvent;
  // The group events from here to RemindGuildLeaderV2Event share one signature, so a callback
  // added to several of them cannot tell from the type which one called it. The V2 events are
  // lists of their own: a callback on UnbindGroupEvent is not called by HandleUnbindGroupV2Notify.
  Event<void(const GroupRet&)> QueryGroupEvent;
  Event<void(const GroupRet&)> CreateYqGroupEvent;
  Event<void(const GroupRet&)> JoinYqGroupEvent;
  Event<void(const GroupRet&)> JoinKavoGroupEvent;
  Event<void(const GroupRet&)> QueryYqGroupStatusEvent;
  Event<void(const GroupRet&)> BindGroupEvent;
  Event<void(const GroupRet&)> UnbindGroupEvent;
  // Raised by HandleQueryGroupKeyNotify, whose name lacks the "Kavo".
  Event<void(const GroupRet&)> QueryKavoGroupKeyEvent;
  Event<void(const GroupRet&)> OnCreateGroupV2Event;
  Event<void(const GroupRet&)> OnJoinGroupV2Event;
  // From here to RemindGuildLeaderV2Event the delegate aliases begin with "On" while the events do
  // not, as in OnQueryGroupInfoV2Delegate.
  Event<void(const GroupRet&)> QueryGroupInfoV2Event;
  Event<void(const GroupRet&)> UnbindGroupV2Event;
  Event<void(const GroupRet&)> GetGroupCodeV2Event;
  Event<void(const GroupRet&)> QueryBindGuildV2Event;
  Event<void(const GroupRet&)> BindExistGroupV2Event;
  Event<void(const GroupRet&)> GetGroupListV2Event;
  Event<void(const GroupRet&)> RemindGuildLeaderV2Event;
  Event<void(const RealNameAuthRet&)> RealNameAuthEvent;
  Event<void(const WebviewRet&)> WebviewEvent;
  Event<void(const CardRet&)> AddYqCardEvent;
  // The parameters are unnamed here; CheckUpdateDelegate gives their names in the same order.
  Event<void(std::int64_t, const std::string&, std::int64_t, int, const std::string&, int)> CheckUpdateEvent;
  // Received length first, then the total. Nothing checks the values on the way, so a subscriber
  // that works out a percentage (50 of 200 gives 25) must itself handle a total of 0.
  Event<void(std::int64_t, std::int64_t)> DownloadAppProgressEvent;
  // State comes before error code; both are int, so a callback that takes them the other way round
  // still compiles.
  Event<void(int, int, const std::string&)> DownloadAppStateEvent;
  // Here and in DownloadTarvoStateEvent the url comes first, ahead of the values that the app
  // download events carry.
  Event<void(const std::string&, std::int64_t, std::int64_t)> DownloadTarvoProgressEvent;
  Event<void(const std::string&, int, int, const std::string&)> DownloadTarvoStateEvent;
  Event<void(const std::string&)> OnJsCallbackEvent;
  // The progress value is passed on as received, with no clamping or scaling, so a subscriber
  // should not rely on a range.
  Event<void(const std::string&, float)> OnWebProgressChangedEvent;
  Event<void()> OnWebCloseEvent;
  Event<void(const std::string&)> ReceiveNotificationResponseEvent;

  // Handlers pass their references on without copying the record for each subscriber. The caller
  // must keep the record alive until the handler returns, and a subscriber that needs it
  // afterwards must take its own copy.
  void HandleLoginNotify(const LoginRet& ret);
  void HandleChannelPermissionAuthNotify(const LoginRet& ret);
  // Also logs "HandleCheckULNotify " always, and "CheckULEvent" when someone listens.
  void HandleCheckULNotify(const CheckULRet& ret);
  void HandleWakeupNofify(const WakeupRet& ret);
  void HandleShareNofify(const ShareRet& ret);
  void HandleRelationNofify(const RelationRet& ret);
  void HandleLocationNotify(const RelationRet& ret);
  void HandleLocationGotNotify(const LocationRet& ret);
  void HandleLocationGotCountryFromIP(const CountryFromIPRet& ret);
  void HandleGetIPInfo(const GetIPInfoRet& ret);
  void HandleFeedbackNotify(int flag, const std::string& desc);
  // The crash reporter's extra text from the last subscriber; "" when nobody answers or one fails.
  std::string HandleCrashMessageNotify();
  // Its extra bytes; none when nobody answers or one fails.
  std::optional<std::vector<std::uint8_t>> HandleCrashDataNotify();
  void HandleShowADNotify(const ADRet& ret);
  void HandleADBackPressedNotify(const ADRet& ret);
  // Raises QueryGroupEvent; the V2 handler of nearly the same name raises QueryGroupInfoV2Event
  // instead.
  void HandleQueryGroupInfoNotify(const GroupRet& ret);
  void HandleCreateYqGroupNotify(const GroupRet& ret);
  void HandleJoinYqGroupNotify(const GroupRet& ret);
  void HandleJoinKavoGroupNotify(const GroupRet& ret);
  void HandleQueryYqGroupStatusNotify(const GroupRet& ret);
  void HandleBindGroupNotify(const GroupRet& ret);
  void HandleUnbindGroupNotify(const GroupRet& ret);
  void HandleQueryGroupKeyNotify(const GroupRet& ret);
  void HandleCreateGroupV2Notify(const GroupRet& ret);
  void HandleJoinGroupV2Notify(const GroupRet& ret);
  void HandleQueryGroupInfoV2Notify(const GroupRet& ret);
  void HandleUnbindGroupV2Notify(const GroupRet& ret);
  void HandleGetGroupCodeV2Notify(const GroupRet& ret);
  void HandleQueryBindGuildV2Notify(const GroupRet& ret);
  void HandleBindExistGroupV2Notify(const GroupRet& ret);
  void HandleGetGroupListV2Notify(const GroupRet& ret);
  void HandleRemindGuildLeaderV2Notify(const GroupRet& ret);
  void HandleRealNameAuthNotify(const RealNameAuthRet& ret);
  void HandleWebviewNotify(const WebviewRet& ret);
  void HandleAddYqCardNotify(const CardRet& ret);
  void HandleCheckNeedUpdateInfo(std::int64_t newApkSize, const std::string& newFeature, std::int64_t patchSize,
                                 int status, const std::string& updateDownloadUrl, int updateMethod);
  void HandleDownloadAppProgressChanged(std::int64_t receiveDataLen, std::int64_t totalDataLen);
  void HandleDownloadAppStateChanged(int state, int errorCode, const std::string& errorMsg);
  void HandleDownloadTarvoProgressChanged(const std::string& url, std::int64_t receiveDataLen,
                                          std::int64_t totalDataLen);
  void HandleDownloadTarvoStateChanged(const std::string& url, int state, int errorCode, const std::string& errorMsg);
  void HandleJsCallbackEvent(const std::string& jsParams);
  void HandleWebProgressChanged(const std::string& url, float progress);
  // Carries no data, so a subscriber learns that a close was reported but not for which page.
  void HandleWebClose();
  void HandleReceiveNotificationResponse(const std::string& userInfo);

  // Every subscriber gone, as at the start of a run (tests).
  static void ResetRunState();

 private:
  // Private, so that only Instance() can make a hub. The events hold mutexes and cannot be copied,
  // so the hub cannot be either, which leaves one set of subscriber lists for the process.
  PelmEvent() = default;
};

}  // namespace Pelm
