/*
 * Turns the SDK's JSON texts into records and records into log text. Most `ParseJson` methods hand
 * their type to the shared `ParseRecord` template; the notice list has its own path because it
 * returns a vector taken from one member. Both text directions lean on the field descriptions,
 * except where a record needs its own labels or order. The login record also looks up tokens by
 * type and picks the one that suits its channel.
 */
#include "platform/sdk/records/ResultRecords.h"

#include <exception>

#include "engine/core/Log.h"
#include "platform/sdk/records/PelmConstants.h"
#include "platform/sdk/records/TextForm.h"

namespace Pelm {

namespace sdk_json {

// On success `out` holds the value and `failure` is untouched; on failure the parser's reason is
// wrapped into `failure.message` for the caller to log.
bool ParseText(std::string_view text, boost::json::value& out, Failure& failure) {
  engine::JsonParseOptions options;
  // Text with broken UTF-8 is refused here, so it cannot reach the string fields of a record.
  options.requireValidUtf8 = true;
  std::string error;
  if (engine::ParseJson(text, out, error, options)) return true;
  failure.message = "the text is not JSON (" + error + ")";
  return false;
}

// Builds one entry from the prefix, the reason and the type, such as "errro:the text has no member
// '_notice_list'" followed by a line "  at Pelm.NoticeInfoList.ParseJson".
void LogParseFailure(std::string_view prefix, const Failure& failure, const std::string& typeName) {
  try {
    engine::Log::Info(std::string(prefix) + failure.message + "\n  at " + typeName + ".ParseJson");
  } catch (...) {
    // Out of memory while logging: the caller still gets its empty record.
  }
}

}  // namespace sdk_json

// --- reading

LoginRet LoginRet::ParseJson(std::string_view json) { return ParseRecord<LoginRet>(json); }
// The template argument must name the method's own class, since it decides which fields are read.
WakeupRet WakeupRet::ParseJson(std::string_view json) { return ParseRecord<WakeupRet>(json); }
ShareRet ShareRet::ParseJson(std::string_view json) { return ParseRecord<ShareRet>(json); }
RelationRet RelationRet::ParseJson(std::string_view json) { return ParseRecord<RelationRet>(json); }
LocationRet LocationRet::ParseJson(std::string_view json) { return ParseRecord<LocationRet>(json); }
CountryFromIPRet CountryFromIPRet::ParseJson(std::string_view json) { return ParseRecord<CountryFromIPRet>(json); }
GetIPInfoRet GetIPInfoRet::ParseJson(std::string_view json) { return ParseRecord<GetIPInfoRet>(json, "error:"); }
CheckULRet CheckULRet::ParseJson(std::string_view json) { return ParseRecord<CheckULRet>(json); }
RealNameAuthRet RealNameAuthRet::ParseJson(std::string_view json) { return ParseRecord<RealNameAuthRet>(json); }
CardRet CardRet::ParseJson(std::string_view json) { return ParseRecord<CardRet>(json); }
GroupRet GroupRet::ParseJson(std::string_view json) { return ParseRecord<GroupRet>(json); }
WebviewRet WebviewRet::ParseJson(std::string_view json) { return ParseRecord<WebviewRet>(json); }
ADRet ADRet::ParseJson(std::string_view json) { return ParseRecord<ADRet>(json); }

// Each way out gives a vector: the full list, or an empty one. A caller cannot tell a failed read
// from a list with no notices except through the log.
std::vector<NoticeInfo> NoticeInfoList::ParseJson(std::string_view json) {
  sdk_json::Failure failure;
  try {
    boost::json::value value;
    if (sdk_json::ParseText(json, value, failure)) {
      // A value that is not an object, such as `[]`, is treated like an object without the member,
      // so `if_contains` is called only on a real object.
      const boost::json::value* member = value.is_object() ? value.get_object().if_contains("_notice_list") : nullptr;
      if (member == nullptr) {
        failure.message = "the text has no member '_notice_list'";
      } else if (!member->is_array()) {
        // Returns before the log call at the end, so a member such as `"_notice_list": null` gives
        // an empty list silently.
        return {};
      } else {
        std::vector<NoticeInfo> list;
        std::string path = "_notice_list";
        // The list is returned only when the whole read succeeds; notices read before a failure
        // are dropped with it. `path` starts at the member's name.
        if (sdk_json::ReadValue(*member, list, path, failure)) return list;
      }
    }
  } catch (const std::exception& e) {
    failure.message = e.what();
  }
  sdk_json::LogParseFailure("errro:", failure, "Pelm.NoticeInfoList");
  return {};
}

// --- login record

std::string LoginRet::GetTokenByType(int type) const {
  // Takes the first match, so with two tokens of one type the later one is ignored. A token with
  // an empty value looks the same as no token.
  for (const TokenRet& t : token)
    if (t.type == type) return t.value;
  return std::string();
}

std::int64_t LoginRet::GetTokenExpireByType(int type) const {
  // Searches in the same order as `GetTokenByType`, so both answers come from the same token when
  // types repeat.
  for (const TokenRet& t : token)
    if (t.type == type) return t.expiration;
  return 0;
}

std::string LoginRet::GetAccessToken() const {
  // The channel selects the token type: platform 1 looks for type 3, and platforms 2 and 4 both
  // look for type 1. The result is still "" if the record holds no such token.
  switch (platform) {
    case ePlatform_Orlume: return GetTokenByType(eTokenType::eToken_Yq_Access);
    case ePlatform_Kavo:
    case ePlatform_KavoHall: return GetTokenByType(eTokenType::eToken_Kavo_Access);
    case ePlatform_Guest: return GetTokenByType(eTokenType::eToken_Guest_Access);
    case ePlatform_Apple: return GetTokenByType(eTokenType::eToken_Apple_Access);
    // Covers the default platform 0 and channels such as `ePlatform_RuskLogin`.
    default: return std::string();
  }
}

// --- text forms

std::string TokenRet::ToString() const { return text_form::Of(*this); }
std::string KVPair::ToString() const { return key + ":" + MaskedValue(key, value); }
std::string PersonInfo::ToString() const { return text_form::Of(*this); }
std::string KavoGroupInfo::ToString() const { return text_form::Of(*this); }
std::string YqGroupInfo::ToString() const { return text_form::Of(*this); }
std::string KavoGroup::ToString() const { return text_form::Of(*this); }
std::string KavoGroupInfoV2::ToString() const { return text_form::Of(*this); }
std::string PicInfo::ToString() const { return text_form::Of(*this); }
std::string NoticeInfo::ToString() const { return text_form::Of(*this); }

// `ToString` is not virtual, so a call through a `CallbackRet` reference writes only the base
// part, even for a larger record.
std::string CallbackRet::ToString() const { return text_form::Of(*this); }
std::string ShareRet::ToString() const { return text_form::Of(*this); }
std::string RelationRet::ToString() const { return text_form::Of(*this); }
std::string LocationRet::ToString() const { return text_form::Of(*this); }
std::string CountryFromIPRet::ToString() const { return text_form::Of(*this); }
std::string GetIPInfoRet::ToString() const { return text_form::Of(*this); }
std::string CheckULRet::ToString() const { return text_form::Of(*this); }
std::string RealNameAuthRet::ToString() const { return text_form::Of(*this); }
std::string CardRet::ToString() const { return text_form::Of(*this); }
std::string WebviewRet::ToString() const { return text_form::Of(*this); }
std::string ADRet::ToString() const { return text_form::Of(*this); }

std::string LoginRet::ToString() const {
  using text_form::Line;
  // The qualified name is required: a plain `ToString()` here would call this method again without
  // end.
  std::string out = CallbackRet::ToString();
  Line(out, "open_id", open_id);
  Line(out, "pf", pf);
  Line(out, "pf_key", pf_key);
  Line(out, "user_id", user_id);
  for (const TokenRet& t : token) {
    // The label varies with the type, 3 giving "eToken_Yq_Access" and an unknown 12 giving
    // "errorType", while the fourth argument stays "token" for each.
    Line(out, eTokenType::NameOf(t.type), t.value, "token");
    Line(out, "expiration", t.expiration);
  }
  Line(out, "solvane_ext", solvane_ext);
  Line(out, "extra_json", extra_json);
  return out;
}

std::string WakeupRet::ToString() const {
  using text_form::Line;
  std::string out = CallbackRet::ToString();
  // The first two labels differ from the field names `open_id` and `media_tag_name`, so this text
  // is written by hand.
  Line(out, "openid", open_id);
  Line(out, "mediaTagName", media_tag_name);
  Line(out, "messageExt", messageExt);
  Line(out, "lang", lang);
  Line(out, "country", country);
  for (const KVPair& pair : extInfo) text_form::Element(out, pair.ToString());
  return out;
}

std::string GroupRet::ToString() const {
  std::string out = CallbackRet::ToString();
  text_form::Line(out, "errorCode", errorCode);
  // The V2 group comes first in the text although it is declared last. Each nested record follows
  // a heading line of its own, which tells apart fields they share, such as `relation`.
  out += "mKavoGroupInfoV2:\n" + mKavoGroupInfoV2.ToString();
  out += "mKavoGroupInfo:\n" + mKavoGroupInfo.ToString();
  out += "mYqGroupInfo:\n" + mYqGroupInfo.ToString();
  return out;
}

}  // namespace Pelm
