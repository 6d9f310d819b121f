/*
 * Turns a queued message into an event: FindHandler gives Dispatch the handler for a method name,
 * and the handler reads the JSON and calls its method of PelmEvent. Record handlers hand the text
 * to the ParseJson of a result type and pass the record on. Member handlers pull single values out
 * with Members and raise their event through RaiseIfRead only when every read succeeded;
 * OnWebClose needs no value and skips both. Nothing is kept between messages except the handler
 * table. Dispatch calls the handlers outside the queue's lock.
 */
#include <boost/json/value.hpp>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/events/PelmEvent.h"
#include "platform/sdk/records/ResultRecords.h"

namespace Pelm {

namespace {

// Reads the members a handler takes straight from the message. The first failure is kept and every
// later read fails, so a handler reads all it needs and then looks once.
class Members {
 public:
  // A text that does not parse, or whose top level is not an object, sets the failure at once.
  // Find then returns early, so get_object is not called on a value of another kind.
  explicit Members(std::string_view json) {
    sdk_json::Failure failure;
    if (!sdk_json::ParseText(json, _document, failure)) {
      _failure = failure.message;
    } else if (!_document.is_object()) {
      _failure = "the message is " + std::string(engine::JsonKindName(_document)) + ", not an object";
    }
  }

  // An empty failure text is the sign of success, so each failure must set a text that is not
  // empty.
  bool ok() const { return _failure.empty(); }
  const std::string& failure() const { return _failure; }

  // A JSON integer that fits 32 bits.
  int Int(std::string_view name) {
    // Null covers both a missing member and an earlier failure; the 0 returned is a filler that
    // RaiseIfRead keeps from reaching an event.
    const boost::json::value* v = Find(name);
    if (v == nullptr) return 0;
    // The range test comes before the cast, which would otherwise change the value: 2147483647
    // passes, 2147483648 is refused. A number written as 5.0 is held as a double and refused too.
    if (v->is_int64() && std::in_range<std::int32_t>(v->get_int64())) return static_cast<int>(v->get_int64());
    Refuse(name, *v, "a 32-bit integer");
    return 0;
  }
  // Any JSON integer a 64-bit number holds.
  std::int64_t Int64(std::string_view name) {
    const boost::json::value* v = Find(name);
    if (v == nullptr) return 0;
    // Boost.JSON holds an integer above 9223372036854775807 as unsigned or as a double, so
    // is_int64 is false for it and it is refused.
    if (v->is_int64()) return v->get_int64();
    Refuse(name, *v, "a 64-bit integer");
    return 0;
  }
  // A number written with a fraction, narrowed to float.
  float Fraction(std::string_view name) {
    const boost::json::value* v = Find(name);
    if (v == nullptr) return 0.0f;
    // 0.5 and 1.0 are held as doubles and pass; 1 is held as an integer and is refused.
    if (v->is_double()) return static_cast<float>(v->get_double());
    Refuse(name, *v, "a number with a fraction");
    return 0.0f;
  }
  std::string String(std::string_view name) {
    const boost::json::value* v = Find(name);
    if (v == nullptr) return std::string();
    // Copied by pointer and length, so the result outlives the document and keeps any zero byte
    // inside the text.
    if (v->is_string()) return std::string(v->get_string().data(), v->get_string().size());
    Refuse(name, *v, "a string");
    return std::string();
  }

 private:
  // The one gate for the typed reads. Once something failed it returns null without looking, which
  // keeps the first failure from being overwritten: with flag missing and desc of the wrong kind,
  // the log names flag.
  const boost::json::value* Find(std::string_view name) {
    if (!ok()) return nullptr;
    const boost::json::value* v = _document.get_object().if_contains(name);
    if (v == nullptr) _failure = "the message has no member '" + std::string(name) + "'";
    return v;
  }
  // The text names the member and the kind it holds but not the value, which keeps message
  // contents out of it.
  void Refuse(std::string_view name, const boost::json::value& v, std::string_view want) {
    _failure = "member '" + std::string(name) + "' holds " + std::string(engine::JsonKindName(v)) + ", want " +
               std::string(want);
  }

  // Find returns pointers into this document, so they are valid no longer than this object.
  boost::json::value _document;
  std::string _failure;
};

// Raises what a member handler read, or logs why it could not.
template <class Raise>
void RaiseIfRead(const Members& members, Raise&& raise) {
  // Runs raise at once, before returning, so the handlers' lambdas may capture their locals by
  // reference. A failed read raises no event at all, rather than one with filler values.
  if (members.ok())
    raise();
  else
    PelmUtil::LogError(members.failure());
}

PelmEvent& Hub() { return PelmEvent::Instance(); }

}  // namespace

MessageCenter::Handler MessageCenter::FindHandler(std::string_view name) {
  // Built on the first call and kept. The keys are views of string literals, which live as long as
  // the program, so they cannot dangle. The two crash queries have no line, since they return
  // values and do not fit Handler; MessageConsumer answers them before anything is queued.
  static const std::unordered_map<std::string_view, Handler> handlers{
      {"OnLoginNotify", &MessageCenter::OnLoginNotify},
      {"OnChannelPermissionAuthNotify", &MessageCenter::OnChannelPermissionAuthNotify},
      {"OnCheckULNotify", &MessageCenter::OnCheckULNotify},
      {"OnWakeupNotify", &MessageCenter::OnWakeupNotify},
      {"OnShareNotify", &MessageCenter::OnShareNotify},
      {"OnRelationNotify", &MessageCenter::OnRelationNotify},
      {"OnLocationNotify", &MessageCenter::OnLocationNotify},
      {"OnLocationGotNotify", &MessageCenter::OnLocationGotNotify},
      {"OnLocationGotCountryFromIPNotify", &MessageCenter::OnLocationGotCountryFromIPNotify},
      {"OnLocationGetIPInfoNotify", &MessageCenter::OnLocationGetIPInfoNotify},
      {"OnFeedbackNotify", &MessageCenter::OnFeedbackNotify},
      {"OnADNotify", &MessageCenter::OnADNotify},
      {"OnQueryGroupInfoNotify", &MessageCenter::OnQueryGroupInfoNotify},
      {"OnJoinYqGroupNotify", &MessageCenter::OnJoinYqGroupNotify},
      {"OnCreateYqGroupNotify", &MessageCenter::OnCreateYqGroupNotify},
      {"OnRealNameAuthNotify", &MessageCenter::OnRealNameAuthNotify},
      {"OnJoinKavoGroupNotify", &MessageCenter::OnJoinKavoGroupNotify},
      {"OnQueryYqGroupStatusNotify", &MessageCenter::OnQueryYqGroupStatusNotify},
      {"OnWebviewNotify", &MessageCenter::OnWebviewNotify},
      {"OnQueryGroupKeyNotify", &MessageCenter::OnQueryGroupKeyNotify},
      {"OnBindGroupNotify", &MessageCenter::OnBindGroupNotify},
      {"OnUnbindGroupNotify", &MessageCenter::OnUnbindGroupNotify},
      {"OnCreateGroupV2Notify", &MessageCenter::OnCreateGroupV2Notify},
      {"OnJoinGroupV2Notify", &MessageCenter::OnJoinGroupV2Notify},
      {"OnQueryGroupInfoV2Notify", &MessageCenter::OnQueryGroupInfoV2Notify},
      {"OnUnbindGroupV2Notify", &MessageCenter::OnUnbindGroupV2Notify},
      {"OnGetGroupCodeV2Notify", &MessageCenter::OnGetGroupCodeV2Notify},
      {"OnQueryBindGuildV2Notify", &MessageCenter::OnQueryBindGuildV2Notify},
      {"OnBindExistGroupV2Notify", &MessageCenter::OnBindExistGroupV2Notify},
      {"OnGetGroupListV2Notify", &MessageCenter::OnGetGroupListV2Notify},
      {"OnRemindGuildLeaderV2Notify", &MessageCenter::OnRemindGuildLeaderV2Notify},
      {"OnJsCallback", &MessageCenter::OnJsCallback},
      {"OnWebProgressChanged", &MessageCenter::OnWebProgressChanged},
      {"OnWebClose", &MessageCenter::OnWebClose},
      {"OnADBackPressedNotify", &MessageCenter::OnADBackPressedNotify},
      {"OnAddYqCardNotify", &MessageCenter::OnAddYqCardNotify},
      {"OnCheckNeedUpdateInfo", &MessageCenter::OnCheckNeedUpdateInfo},
      {"OnDownloadAppProgressChanged", &MessageCenter::OnDownloadAppProgressChanged},
      {"OnDownloadAppStateChanged", &MessageCenter::OnDownloadAppStateChanged},
      {"OnDownloadTarvoProgressChanged", &MessageCenter::OnDownloadTarvoProgressChanged},
      {"OnDownloadTarvoStateChanged", &MessageCenter::OnDownloadTarvoStateChanged},
  };
  // The match is exact and case-sensitive; for an unknown name the null makes Dispatch log it.
  const auto found = handlers.find(name);
  return found != handlers.end() ? found->second : nullptr;
}

// --- record handlers

void MessageCenter::OnLoginNotify(const std::string& json) { Hub().HandleLoginNotify(LoginRet::ParseJson(json)); }
void MessageCenter::OnChannelPermissionAuthNotify(const std::string& json) {
  Hub().HandleChannelPermissionAuthNotify(LoginRet::ParseJson(json));
}
void MessageCenter::OnCheckULNotify(const std::string& json) {
  // Logged before parsing, so the arrival shows even when the record cannot be read.
  PelmUtil::Log("OnCheckULNotify ");
  const CheckULRet ret = CheckULRet::ParseJson(json);
  PelmUtil::Log("OnCheckULNotify " + ret.ToString());
  Hub().HandleCheckULNotify(ret);
}
void MessageCenter::OnWakeupNotify(const std::string& json) { Hub().HandleWakeupNofify(WakeupRet::ParseJson(json)); }
void MessageCenter::OnShareNotify(const std::string& json) { Hub().HandleShareNofify(ShareRet::ParseJson(json)); }
void MessageCenter::OnRelationNotify(const std::string& json) {
  Hub().HandleRelationNofify(RelationRet::ParseJson(json));
}
// Reads a RelationRet, not a LocationRet; that record belongs to OnLocationGotNotify.
void MessageCenter::OnLocationNotify(const std::string& json) {
  Hub().HandleLocationNotify(RelationRet::ParseJson(json));
}
void MessageCenter::OnLocationGotNotify(const std::string& json) {
  Hub().HandleLocationGotNotify(LocationRet::ParseJson(json));
}
void MessageCenter::OnLocationGotCountryFromIPNotify(const std::string& json) {
  Hub().HandleLocationGotCountryFromIP(CountryFromIPRet::ParseJson(json));
}
void MessageCenter::OnLocationGetIPInfoNotify(const std::string& json) {
  Hub().HandleGetIPInfo(GetIPInfoRet::ParseJson(json));
}
void MessageCenter::OnADNotify(const std::string& json) { Hub().HandleShowADNotify(ADRet::ParseJson(json)); }
void MessageCenter::OnADBackPressedNotify(const std::string& json) {
  Hub().HandleADBackPressedNotify(ADRet::ParseJson(json));
}
void MessageCenter::OnRealNameAuthNotify(const std::string& json) {
  Hub().HandleRealNameAuthNotify(RealNameAuthRet::ParseJson(json));
}
void MessageCenter::OnWebviewNotify(const std::string& json) { Hub().HandleWebviewNotify(WebviewRet::ParseJson(json)); }
void MessageCenter::OnAddYqCardNotify(const std::string& json) { Hub().HandleAddYqCardNotify(CardRet::ParseJson(json)); }

// From here to the member handlers every handler reads a GroupRet, so the record type cannot show
// a wrong pairing: a name tied to the wrong hub method could still compile and parse.
void MessageCenter::OnQueryGroupInfoNotify(const std::string& json) {
  Hub().HandleQueryGroupInfoNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnJoinYqGroupNotify(const std::string& json) {
  Hub().HandleJoinYqGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnCreateYqGroupNotify(const std::string& json) {
  Hub().HandleCreateYqGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnJoinKavoGroupNotify(const std::string& json) {
  Hub().HandleJoinKavoGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnQueryYqGroupStatusNotify(const std::string& json) {
  Hub().HandleQueryYqGroupStatusNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnQueryGroupKeyNotify(const std::string& json) {
  Hub().HandleQueryGroupKeyNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnBindGroupNotify(const std::string& json) { Hub().HandleBindGroupNotify(GroupRet::ParseJson(json)); }
void MessageCenter::OnUnbindGroupNotify(const std::string& json) {
  Hub().HandleUnbindGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnCreateGroupV2Notify(const std::string& json) {
  const GroupRet ret = GroupRet::ParseJson(json);
  // The one group handler that logs its record, before the event is raised.
  PelmUtil::Log("groupret is :" + ret.ToString());
  Hub().HandleCreateGroupV2Notify(ret);
}
void MessageCenter::OnJoinGroupV2Notify(const std::string& json) {
  Hub().HandleJoinGroupV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnQueryGroupInfoV2Notify(const std::string& json) {
  Hub().HandleQueryGroupInfoV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnUnbindGroupV2Notify(const std::string& json) {
  Hub().HandleUnbindGroupV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnGetGroupCodeV2Notify(const std::string& json) {
  Hub().HandleGetGroupCodeV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnQueryBindGuildV2Notify(const std::string& json) {
  Hub().HandleQueryBindGuildV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnBindExistGroupV2Notify(const std::string& json) {
  Hub().HandleBindExistGroupV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnGetGroupListV2Notify(const std::string& json) {
  Hub().HandleGetGroupListV2Notify(GroupRet::ParseJson(json));
}
void MessageCenter::OnRemindGuildLeaderV2Notify(const std::string& json) {
  Hub().HandleRemindGuildLeaderV2Notify(GroupRet::ParseJson(json));
}

// --- member handlers

void MessageCenter::OnFeedbackNotify(const std::string& json) {
  // Both values are read before the check; flag and desc must both be present and of the right
  // kind, or the event is not raised.
  Members m(json);
  const int flag = m.Int("flag");
  const std::string desc = m.String("desc");
  RaiseIfRead(m, [&] { Hub().HandleFeedbackNotify(flag, desc); });
}

void MessageCenter::OnJsCallback(const std::string& json) {
  Members m(json);
  // An object or array in params is refused, so structured data must arrive as text inside a
  // string.
  const std::string params = m.String("params");
  RaiseIfRead(m, [&] { Hub().HandleJsCallbackEvent(params); });
}

void MessageCenter::OnWebProgressChanged(const std::string& json) {
  Members m(json);
  const std::string url = m.String("url");
  const float progress = m.Fraction("progress");
  RaiseIfRead(m, [&] { Hub().HandleWebProgressChanged(url, progress); });
}

// Needs no member, so the text is not read; Dispatch has already parsed it to find the method
// name.
void MessageCenter::OnWebClose(const std::string& /*json*/) { Hub().HandleWebClose(); }

void MessageCenter::OnCheckNeedUpdateInfo(const std::string& json) {
  Members m(json);
  // Sizes are read as 64 bits: a size of 3000000000 would not fit the 32-bit limit of 2147483647.
  const std::int64_t newApkSize = m.Int64("newApkSize");
  const std::string newFeature = m.String("newFeature");
  const std::int64_t patchSize = m.Int64("patchSize");
  const int status = m.Int("status");
  const std::string updateDownloadUrl = m.String("updateDownloadUrl");
  const int updateMethod = m.Int("updateMethod");
  // All six members are required. If patchSize and status are both missing, the log names
  // patchSize, as it is read first.
  RaiseIfRead(m, [&] {
    Hub().HandleCheckNeedUpdateInfo(newApkSize, newFeature, patchSize, status, updateDownloadUrl, updateMethod);
  });
}

void MessageCenter::OnDownloadAppProgressChanged(const std::string& json) {
  Members m(json);
  const std::int64_t received = m.Int64("receiveDataLen");
  const std::int64_t total = m.Int64("totalDataLen");
  // The two lengths are passed as read; a total of 0, or one below received, is not filtered, so a
  // subscriber working out a ratio must check for it.
  RaiseIfRead(m, [&] { Hub().HandleDownloadAppProgressChanged(received, total); });
}

void MessageCenter::OnDownloadAppStateChanged(const std::string& json) {
  Members m(json);
  const int state = m.Int("state");
  // errorCode and errorMsg are required in every state, also when there is no error to tell of.
  const int errorCode = m.Int("errorCode");
  const std::string errorMsg = m.String("errorMsg");
  RaiseIfRead(m, [&] { Hub().HandleDownloadAppStateChanged(state, errorCode, errorMsg); });
}

void MessageCenter::OnDownloadTarvoProgressChanged(const std::string& json) {
  Members m(json);
  const std::string url = m.String("url");
  const std::int64_t received = m.Int64("receiveDataLen");
  const std::int64_t total = m.Int64("totalDataLen");
  RaiseIfRead(m, [&] { Hub().HandleDownloadTarvoProgressChanged(url, received, total); });
}

void MessageCenter::OnDownloadTarvoStateChanged(const std::string& json) {
  Members m(json);
  const std::string url = m.String("url");
  const int state = m.Int("state");
  const int errorCode = m.Int("errorCode");
  const std::string errorMsg = m.String("errorMsg");
  // The reads and the hub's arguments have the same order; state and errorCode are both int, so
  // swapping them could compile unnoticed.
  RaiseIfRead(m, [&] { Hub().HandleDownloadTarvoStateChanged(url, state, errorCode, errorMsg); });
}

// --- the crash reporter's queries, in their interface form

std::string MessageCenter::OnCrashExtMessageNotify() { return Hub().HandleCrashMessageNotify(); }
std::optional<std::vector<std::uint8_t>> MessageCenter::OnCrashExtDataNotify() {
  return Hub().HandleCrashDataNotify();
}

}  // namespace Pelm
