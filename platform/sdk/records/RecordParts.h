/*
 * Defines the small records nested in the SDK's results: tokens, key-value pairs, people, groups,
 * pictures and notices. Each one that is described lists its fields to Boost.Describe, so generic
 * code can walk them by name instead of having code for each record. Field names are thus part of
 * the data format, and renaming one changes the member it stands for. The `ToString` methods and
 * the notice parser are defined with the result records.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/records/PelmEnums.h"
#include "platform/sdk/records/SdkRecordReader.h"

// The records that result records hold. Texts that the SDK may leave out read as "".
namespace Pelm {

struct TokenRet {
  int type = 0;  // an eTokenType value
  std::string value;
  std::int64_t expiration = 0;

  // Needed because the constructor below would otherwise suppress the implicit one, and a token
  // could no longer be made empty and then filled.
  TokenRet() = default;
  TokenRet(int type_, std::string value_, std::int64_t expiration_)
      : type(type_), value(std::move(value_)), expiration(expiration_) {}
  std::string ToString() const;
};
// The arguments are the type, its bases and its fields. A field left out here still compiles but
// is invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(TokenRet, (), (type, value, expiration))

struct KVPair {
  std::string key;
  std::string value;

  KVPair() = default;
  // Both texts are taken by value and moved, so a caller passing temporaries pays for no copy.
  KVPair(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}
  // "key:value", without a line break of its own; the value is masked when the key names a secret.
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(KVPair, (), (key, value))

struct PersonInfo {
  std::string nickName;
  std::string openId;
  std::string gender;
  std::string pictureSmall;
  std::string pictureMiddle;
  std::string pictureLarge;
  std::string province;  // its property is spelled "_provice"
  std::string city;
  std::string unionID;
  std::string gpsCity;
  int distance = 0;
  bool isFriend = false;
  std::int64_t timestamp = 0;
  std::string lang;
  std::string country;
  std::string apple_email;
  std::string apple_namePrefix;
  std::string apple_nameSuffix;
  std::string apple_familyName;
  std::string apple_middleName;
  std::string apple_givenName;
  std::string apple_nickname;
  std::string friendRemark;

  std::string ToString() const;
};
// A new field has to be added here as well as in the struct.
BOOST_DESCRIBE_STRUCT(PersonInfo, (),
                      (nickName, openId, gender, pictureSmall, pictureMiddle, pictureLarge, province, city, unionID,
                       gpsCity, distance, isFriend, timestamp, lang, country, apple_email, apple_namePrefix,
                       apple_nameSuffix, apple_familyName, apple_middleName, apple_givenName, apple_nickname,
                       friendRemark))

template <>
struct PropertyName<PersonInfo> {
  // Maps only `province`; another field such as `city` gives "", meaning no override. The returned
  // views point at string literals, so they stay valid after the call.
  static std::string_view Override(std::string_view field) { return field == "province" ? "_provice" : ""; }
};

struct KavoGroupInfo {
  std::string groupName;
  std::string fingerMemo;
  // The member counts are texts here and in `YqGroupInfo`, so they need converting before any
  // arithmetic, and may be "".
  std::string memberNum;
  std::string maxNum;
  std::string ownerOpenid;
  std::string unionid;
  std::string zoneid;
  std::string adminOpenids;
  std::string groupOpenid;
  std::string groupKey;
  std::string relation;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(KavoGroupInfo, (),
                      (groupName, fingerMemo, memberNum, maxNum, ownerOpenid, unionid, zoneid, adminOpenids,
                       groupOpenid, groupKey, relation))

struct YqGroupInfo {
  std::string openIdList;
  std::string memberNum;
  std::string chatRoomURL;
  int status = 0;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(YqGroupInfo, (), (openIdList, memberNum, chatRoomURL, status))

struct KavoGroup {
  std::string groupId;
  std::string groupName;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(KavoGroup, (), (groupId, groupName))

struct KavoGroupInfoV2 {
  // An `int` that starts at -1, so a missing relation can be told from 0.
  // `KavoGroupInfo::relation` is a text instead.
  int relation = -1;
  std::string guildId;
  std::string guildName;
  std::vector<KavoGroup> kavoGroups;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(KavoGroupInfoV2, (), (relation, guildId, guildName, kavoGroups))

struct PicInfo {
  std::string picPath;
  // A picture without a direction reads as `ePELM_SCREENDIR_SENSOR`, value 0.
  ePELM_SCREENDIR screenDir = ePELM_SCREENDIR_SENSOR;
  std::string hashValue;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(PicInfo, (), (picPath, screenDir, hashValue))

struct NoticeInfo {
  std::string msg_id;
  std::string open_id;
  std::string msg_url;
  int msg_type = 0;
  std::string msg_scene;
  // The three times are kept as texts, just as received, so comparing them compares characters and
  // not moments.
  std::string start_time;
  std::string end_time;
  std::string update_time;
  int content_type = 0;
  std::string msg_order;
  std::string msg_title;
  std::string msg_content;
  std::string content_url;
  std::string msg_custom;
  std::vector<PicInfo> picArray;

  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(NoticeInfo, (),
                      (msg_id, open_id, msg_url, msg_type, msg_scene, start_time, end_time, update_time,
                       content_type, msg_order, msg_title, msg_content, content_url, msg_custom, picArray))

// The notices the SDK answers with, kept under the member "_notice_list".
struct NoticeInfoList {
  // `ParseJson` is static and returns its own vector, so it neither reads nor fills this field.
  std::vector<NoticeInfo> list;

  // The notices of a text; an empty list for anything else, which is logged unless the member is there
  // and simply not a list.
  static std::vector<NoticeInfo> ParseJson(std::string_view json);
};

}  // namespace Pelm
