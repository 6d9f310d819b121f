/*
 * Delivers the SDK's results to whoever subscribed, each handler raising one event. A handler
 * takes a snapshot of its event's list and calls the entries on the calling thread, holding no
 * lock, before it returns. Handlers that expect nothing back share one loop, which stops at the
 * first failure; the two crash handlers use a second loop that keeps the answers. What a
 * subscriber throws is written to the log here instead of reaching the handler's caller. The
 * events of the single hub are the only shared state, and each is read and cleared separately from
 * the others.
 */
#include "platform/sdk/events/PelmEvent.h"

#include <exception>

#include "platform/sdk/bridge/PelmUtil.h"

namespace Pelm {

namespace {

// Takes a pointer so that one function serves both catch clauses: null stands for a thrown value
// that is not a std::exception and so has no text to offer. Both what() and LogError are noexcept,
// so logging a failure cannot raise a second one.
void LogSubscriberFailure(const std::exception* failure) {
  PelmUtil::LogError(failure != nullptr ? failure->what() : "an SDK event subscriber failed");
}

// Calls the subscribers of a list taken once, in order, until one fails.
template <class List, class... Args>
void RaiseTo(const std::shared_ptr<const List>& subscribers, const Args&... args) {
  // Event stores an emptied list as null, so null is the one form "no subscribers" takes.
  if (!subscribers) return;
  for (const auto& subscriber : *subscribers) {
    try {
      // The list is immutable and the caller's pointer keeps it alive, so a subscriber may add,
      // remove or raise again here without disturbing this loop; a change shows in the next raise.
      // With A, B, C in the list, A removing B still leaves B to be called this time, so an object
      // bound with Bind, which keeps a plain pointer, must outlive any raise already under way.
      subscriber(args...);
    } catch (const std::exception& e) {
      LogSubscriberFailure(&e);
      // Later subscribers are skipped: if B of A, B, C throws, A has run and C is not called.
      return;
    } catch (...) {
      LogSubscriberFailure(nullptr);
      return;
    }
  }
}

// Params and Args are separate packs because they are deduced from different places: FeedbackEvent
// gives const std::string& where the argument gives std::string, and a single pack would not
// compile on that conflict. The snapshot is a temporary that lives until RaiseTo returns, which
// keeps the list alive through the calls.
template <class... Params, class... Args>
void Raise(const Event<void(Params...)>& event, const Args&... args) {
  RaiseTo(event.Snapshot(), args...);
}

// The last subscriber's answer; none when nobody subscribes or one fails.
template <class R>
std::optional<R> Query(const Event<R()>& event) {
  const auto subscribers = event.Snapshot();
  if (!subscribers) return std::nullopt;
  std::optional<R> answer;
  for (const auto& subscriber : *subscribers) {
    try {
      // Each answer overwrites the one before, so every subscriber runs but only the last counts:
      // "a" then "b" gives "b".
      answer = subscriber();
    } catch (const std::exception& e) {
      LogSubscriberFailure(&e);
      // Earlier answers are dropped too: if the first subscriber returns "a" and the second
      // throws, the result is none, not "a".
      return std::nullopt;
    } catch (...) {
      LogSubscriberFailure(nullptr);
      return std::nullopt;
    }
  }
  return answer;
}

}  // namespace

// Built on the first call; the language guarantees one initialisation even when several threads
// arrive together.
PelmEvent& PelmEvent::Instance() {
  static PelmEvent instance;
  return instance;
}

// Clears the events one by one, not as a single step: a subscription made meanwhile on another
// thread may survive, and a raise that already took its list finishes with it. An event added to
// the class needs a line here too, or its subscribers would carry over into the next run.
void PelmEvent::ResetRunState() {
  PelmEvent& hub = Instance();
  hub.LoginEvent.Clear();
  hub.ChannelPermissionAuthEvent.Clear();
  hub.WakeupEvent.Clear();
  hub.ShareEvent.Clear();
  hub.RelationEvent.Clear();
  hub.NearbyEvent.Clear();
  hub.LocateEvent.Clear();
  hub.OnLocationGotCountryFromIPEvent.Clear();
  hub.OnLocationGetIPInfoEvent.Clear();
  hub.FeedbackEvent.Clear();
  hub.ShowADEvent.Clear();
  hub.ADBackPressedEvent.Clear();
  hub.QueryGroupEvent.Clear();
  hub.CreateYqGroupEvent.Clear();
  hub.JoinYqGroupEvent.Clear();
  hub.JoinKavoGroupEvent.Clear();
  hub.QueryYqGroupStatusEvent.Clear();
  hub.BindGroupEvent.Clear();
  hub.UnbindGroupEvent.Clear();
  hub.QueryKavoGroupKeyEvent.Clear();
  hub.OnCreateGroupV2Event.Clear();
  hub.OnJoinGroupV2Event.Clear();
  hub.QueryGroupInfoV2Event.Clear();
  hub.UnbindGroupV2Event.Clear();
  hub.GetGroupCodeV2Event.Clear();
  hub.QueryBindGuildV2Event.Clear();
  hub.BindExistGroupV2Event.Clear();
  hub.GetGroupListV2Event.Clear();
  hub.RemindGuildLeaderV2Event.Clear();
  hub.RealNameAuthEvent.Clear();
  hub.WebviewEvent.Clear();
  hub.AddYqCardEvent.Clear();
  hub.CheckUpdateEvent.Clear();
  hub.DownloadAppProgressEvent.Clear();
  hub.DownloadAppStateEvent.Clear();
  hub.DownloadTarvoProgressEvent.Clear();
  hub.DownloadTarvoStateEvent.Clear();
  hub.OnJsCallbackEvent.Clear();
  hub.OnWebProgressChangedEvent.Clear();
  hub.OnWebCloseEvent.Clear();
  hub.ReceiveNotificationResponseEvent.Clear();
  // These three stand apart from their declaration order, which is harmless because no event
  // depends on another.
  hub.CheckULEvent.Clear();
  hub.CrashReportMessageEvent.Clear();
  hub.CrashReportDataEvent.Clear();
}

void PelmEvent::HandleCheckULNotify(const CheckULRet& ret) {
  PelmUtil::Log("HandleCheckULNotify ");
  // One snapshot serves both the log line and the calls, so the two agree even if someone
  // subscribes in between; going through Raise would take a second one.
  const auto subscribers = CheckULEvent.Snapshot();
  if (subscribers) PelmUtil::Log("CheckULEvent");
  RaiseTo(subscribers, ret);
}

// A missing answer becomes "", so the caller cannot tell it from a subscriber that returned an
// empty text; HandleCrashDataNotify keeps the two apart.
std::string PelmEvent::HandleCrashMessageNotify() { return Query(CrashReportMessageEvent).value_or(std::string()); }

std::optional<std::vector<std::uint8_t>> PelmEvent::HandleCrashDataNotify() { return Query(CrashReportDataEvent); }

// Raise comes back only when the last subscriber is done or one has failed, so a slow subscriber
// holds up whoever called the handler.
void PelmEvent::HandleLoginNotify(const LoginRet& ret) { Raise(LoginEvent, ret); }
void PelmEvent::HandleChannelPermissionAuthNotify(const LoginRet& ret) { Raise(ChannelPermissionAuthEvent, ret); }
void PelmEvent::HandleWakeupNofify(const WakeupRet& ret) { Raise(WakeupEvent, ret); }
void PelmEvent::HandleShareNofify(const ShareRet& ret) { Raise(ShareEvent, ret); }
void PelmEvent::HandleRelationNofify(const RelationRet& ret) { Raise(RelationEvent, ret); }
void PelmEvent::HandleLocationNotify(const RelationRet& ret) { Raise(NearbyEvent, ret); }
void PelmEvent::HandleLocationGotNotify(const LocationRet& ret) { Raise(LocateEvent, ret); }
void PelmEvent::HandleLocationGotCountryFromIP(const CountryFromIPRet& ret) { Raise(OnLocationGotCountryFromIPEvent, ret); }
void PelmEvent::HandleGetIPInfo(const GetIPInfoRet& ret) { Raise(OnLocationGetIPInfoEvent, ret); }
void PelmEvent::HandleFeedbackNotify(int flag, const std::string& desc) { Raise(FeedbackEvent, flag, desc); }
void PelmEvent::HandleShowADNotify(const ADRet& ret) { Raise(ShowADEvent, ret); }
void PelmEvent::HandleADBackPressedNotify(const ADRet& ret) { Raise(ADBackPressedEvent, ret); }
void PelmEvent::HandleQueryGroupInfoNotify(const GroupRet& ret) { Raise(QueryGroupEvent, ret); }
void PelmEvent::HandleCreateYqGroupNotify(const GroupRet& ret) { Raise(CreateYqGroupEvent, ret); }
void PelmEvent::HandleJoinYqGroupNotify(const GroupRet& ret) { Raise(JoinYqGroupEvent, ret); }
void PelmEvent::HandleJoinKavoGroupNotify(const GroupRet& ret) { Raise(JoinKavoGroupEvent, ret); }
void PelmEvent::HandleQueryYqGroupStatusNotify(const GroupRet& ret) { Raise(QueryYqGroupStatusEvent, ret); }
void PelmEvent::HandleBindGroupNotify(const GroupRet& ret) { Raise(BindGroupEvent, ret); }
void PelmEvent::HandleUnbindGroupNotify(const GroupRet& ret) { Raise(UnbindGroupEvent, ret); }
void PelmEvent::HandleQueryGroupKeyNotify(const GroupRet& ret) { Raise(QueryKavoGroupKeyEvent, ret); }
void PelmEvent::HandleCreateGroupV2Notify(const GroupRet& ret) { Raise(OnCreateGroupV2Event, ret); }
void PelmEvent::HandleJoinGroupV2Notify(const GroupRet& ret) { Raise(OnJoinGroupV2Event, ret); }
void PelmEvent::HandleQueryGroupInfoV2Notify(const GroupRet& ret) { Raise(QueryGroupInfoV2Event, ret); }
void PelmEvent::HandleUnbindGroupV2Notify(const GroupRet& ret) { Raise(UnbindGroupV2Event, ret); }
void PelmEvent::HandleGetGroupCodeV2Notify(const GroupRet& ret) { Raise(GetGroupCodeV2Event, ret); }
void PelmEvent::HandleQueryBindGuildV2Notify(const GroupRet& ret) { Raise(QueryBindGuildV2Event, ret); }
void PelmEvent::HandleBindExistGroupV2Notify(const GroupRet& ret) { Raise(BindExistGroupV2Event, ret); }
void PelmEvent::HandleGetGroupListV2Notify(const GroupRet& ret) { Raise(GetGroupListV2Event, ret); }
void PelmEvent::HandleRemindGuildLeaderV2Notify(const GroupRet& ret) { Raise(RemindGuildLeaderV2Event, ret); }
void PelmEvent::HandleRealNameAuthNotify(const RealNameAuthRet& ret) { Raise(RealNameAuthEvent, ret); }
void PelmEvent::HandleWebviewNotify(const WebviewRet& ret) { Raise(WebviewEvent, ret); }
void PelmEvent::HandleAddYqCardNotify(const CardRet& ret) { Raise(AddYqCardEvent, ret); }
// Arguments meet the event's parameters by position. The two sizes share a type, and so do status
// and updateMethod, so a swapped pair would still compile.
void PelmEvent::HandleCheckNeedUpdateInfo(std::int64_t newApkSize, const std::string& newFeature, std::int64_t patchSize,
                                          int status, const std::string& updateDownloadUrl, int updateMethod) { Raise(CheckUpdateEvent, newApkSize, newFeature, patchSize, status, updateDownloadUrl, updateMethod); }
void PelmEvent::HandleDownloadAppProgressChanged(std::int64_t receiveDataLen, std::int64_t totalDataLen) { Raise(DownloadAppProgressEvent, receiveDataLen, totalDataLen); }
void PelmEvent::HandleDownloadAppStateChanged(int state, int errorCode, const std::string& errorMsg) { Raise(DownloadAppStateEvent, state, errorCode, errorMsg); }
void PelmEvent::HandleDownloadTarvoProgressChanged(const std::string& url, std::int64_t receiveDataLen,
                                                   std::int64_t totalDataLen) { Raise(DownloadTarvoProgressEvent, url, receiveDataLen, totalDataLen); }
void PelmEvent::HandleDownloadTarvoStateChanged(const std::string& url, int state, int errorCode,
                                                const std::string& errorMsg) { Raise(DownloadTarvoStateEvent, url, state, errorCode, errorMsg); }
void PelmEvent::HandleJsCallbackEvent(const std::string& jsParams) { Raise(OnJsCallbackEvent, jsParams); }
void PelmEvent::HandleWebProgressChanged(const std::string& url, float progress) { Raise(OnWebProgressChangedEvent, url, progress); }
void PelmEvent::HandleWebClose() { Raise(OnWebCloseEvent); }
void PelmEvent::HandleReceiveNotificationResponse(const std::string& userInfo) { Raise(ReceiveNotificationResponseEvent, userInfo); }

}  // namespace Pelm
