#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/records/RecordParts.h"

// The SDK's results as the game reads them. Each is read from one JSON object whose members are named
// after its fields (or their "_" property forms); `ParseJson` never fails: a text that does not fit
// gives the record's empty form, whose `flag` -1 reads as a failed result.
namespace Pelm {

struct CallbackRet {
  int flag = -1;  // 0 is success; other values are eFlag codes
  std::string desc;
  int platform = 0;  // an ePlatform value

  CallbackRet() = default;
  CallbackRet(int platform_, int flag_, std::string desc_) : flag(flag_), desc(std::move(desc_)), platform(platform_) {}
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(CallbackRet, (), (flag, desc, platform))

// The login record. Made by its constructor it is the not-logged-in record.
struct LoginRet : CallbackRet {
  std::string open_id;
  std::string user_id;
  std::string pf;
  std::string pf_key;
  std::vector<TokenRet> token;
  std::string solvane_ext;
  std::string extra_json;

  static LoginRet ParseJson(std::string_view json);
  // The value of the first token of that type; "" when there is none.
  std::string GetTokenByType(int type) const;
  // Its expiration; 0 when there is none.
  std::int64_t GetTokenExpireByType(int type) const;
  // The access token of the record's channel; "" for a channel without one.
  std::string GetAccessToken() const;
  // Tokens and the key are masked: the text goes to logs.
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(LoginRet, (CallbackRet), (open_id, user_id, pf, pf_key, token, solvane_ext, extra_json))

struct WakeupRet : CallbackRet {
  std::string open_id;
  std::string media_tag_name;
  std::string messageExt;
  std::string lang;
  std::string country;
  std::vector<KVPair> extInfo;

  static WakeupRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(WakeupRet, (CallbackRet), (open_id, media_tag_name, messageExt, lang, country, extInfo))

struct ShareRet : CallbackRet {
  std::string extInfo;

  static ShareRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(ShareRet, (CallbackRet), (extInfo))

struct RelationRet : CallbackRet {
  std::vector<PersonInfo> persons;
  int type = 0;  // an eRelationRetType value

  static RelationRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(RelationRet, (CallbackRet), (persons, type))

struct LocationRet : CallbackRet {
  double longitude = 0.0;
  double latitude = 0.0;

  static LocationRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(LocationRet, (CallbackRet), (longitude, latitude))

struct CountryFromIPRet : CallbackRet {
  std::string country;
  bool isQueryByRequestHeader = false;

  static CountryFromIPRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(CountryFromIPRet, (CallbackRet), (country, isQueryByRequestHeader))

struct GetIPInfoRet : CallbackRet {
  int country_no = 0;
  int province_no = 0;
  int city_no = 0;
  std::string country;
  std::string province;
  std::string city;
  bool isQueryByRequestHeader = false;

  // Its failure line begins "error:", unlike the others'.
  static GetIPInfoRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(GetIPInfoRet, (CallbackRet),
                      (country_no, province_no, city_no, country, province, city, isQueryByRequestHeader))

struct CheckULRet : CallbackRet {
  int step = 0;  // an eULCheckStep value
  bool success = false;
  std::string errorInfo;
  std::string suggestion;

  static CheckULRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(CheckULRet, (CallbackRet), (step, success, errorInfo, suggestion))

struct RealNameAuthRet : CallbackRet {
  int errorCode = 0;  // a RealNameAuthErrCode value

  static RealNameAuthRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(RealNameAuthRet, (CallbackRet), (errorCode))

struct CardRet : CallbackRet {
  std::string open_id;
  std::string yq_card_list;
  std::vector<KVPair> extInfo;

  static CardRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(CardRet, (CallbackRet), (open_id, yq_card_list, extInfo))

struct GroupRet : CallbackRet {
  int errorCode = 0;
  KavoGroupInfo mKavoGroupInfo;
  YqGroupInfo mYqGroupInfo;
  KavoGroupInfoV2 mKavoGroupInfoV2;

  static GroupRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(GroupRet, (CallbackRet), (errorCode, mKavoGroupInfo, mYqGroupInfo, mKavoGroupInfoV2))

struct WebviewRet : CallbackRet {
  std::string msgData;

  static WebviewRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(WebviewRet, (CallbackRet), (msgData))

// An advert's result; it has no flag.
struct ADRet {
  std::string viewTag;
  int scene = 0;  // an eADType value

  static ADRet ParseJson(std::string_view json);
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(ADRet, (), (viewTag, scene))

}  // namespace Pelm
