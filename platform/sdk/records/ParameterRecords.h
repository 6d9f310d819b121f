/*
 * Holds plain records whose members are also described to Boost.Describe, so generic code can walk
 * them by name. Message and button kinds derive from small bases that carry the `type` text, which
 * their constructors fill in. A member added to a struct must also be added to the macro beneath
 * it; otherwise it compiles but stays unseen by reflection.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/records/PelmEnums.h"
#include "platform/sdk/records/RecordParts.h"

// Records that callers of the SDK fill and the facade flattens or writes as JSON.
namespace Pelm {

struct ImageParams {
  std::string android_imagePath;
};
BOOST_DESCRIBE_STRUCT(ImageParams, (), (android_imagePath))

struct VideoParams {
  std::string android_videoPath;
};
BOOST_DESCRIBE_STRUCT(VideoParams, (), (android_videoPath))

struct GameGuild {
  // The members follow the order of PELM_GUILD_TEXTS; a change to either list has to be carried
  // into the other.
  std::string guildId;
  std::string guildName;
  std::string leaderOpenId;
  std::string leaderRoleId;
  std::string leaderZoneId;
  std::string zoneId;
  std::string partition;
  std::string roleId;
  std::string roleName;
  std::string userZoneId;
  std::string userLabel;
  std::string nickName;
  // A text like the other guild fields: an untouched guild holds "0" here and "1" in areaId, while
  // the rest are empty.
  std::string type = "0";
  std::string areaId = "1";
};
BOOST_DESCRIBE_STRUCT(GameGuild, (),
                      (guildId, guildName, leaderOpenId, leaderRoleId, leaderZoneId, zoneId, partition, roleId,
                       roleName, userZoneId, userLabel, nickName, type, areaId))

struct RealNameAuthInfo {
  std::string name;
  eIDType identityType = eIDType_IDCards;
  std::string identityNum;
  int provinceID = 0;
  std::string city;
};
BOOST_DESCRIBE_STRUCT(RealNameAuthInfo, (), (name, identityType, identityNum, provinceID, city))

struct LocalMessageAndroid {
  int type = 1;
  // -1 is the default of the numeric fields other than `type`, which keeps it distinct from a 0
  // set by the caller.
  int action_type = -1;
  std::string title;
  std::string content;
  std::string custom_content;
  int icon_type = -1;
  int lights = -1;
  int ring = -1;
  int vibrate = -1;
  int style_id = -1;
  std::int64_t builderId = -1;
  std::string activity;
  std::string packageDownloadUrl;
  std::string packageName;
  std::string icon_res;
  std::string date;
  std::string hour;
  std::string min;
  std::string intent;
  std::string url;
  std::string ring_raw;
  std::string small_icon;
};
BOOST_DESCRIBE_STRUCT(LocalMessageAndroid, (),
                      (type, action_type, title, content, custom_content, icon_type, lights, ring, vibrate, style_id,
                       builderId, activity, packageDownloadUrl, packageName, icon_res, date, hour, min, intent, url,
                       ring_raw, small_icon))

struct LocalMessageIOS {
  std::string fireDate;
  std::string alertBody;
  int badge = 0;
  std::string alertAction;
  // Filling these pairs does not fill userInfoKey and userInfoValue below, or the reverse; they
  // are separate members.
  std::vector<KVPair> userInfo;
  std::string userInfoKey;
  std::string userInfoValue;
};
BOOST_DESCRIBE_STRUCT(LocalMessageIOS, (),
                      (fireDate, alertBody, badge, alertAction, userInfo, userInfoKey, userInfoValue))

// The kind of a chat-service game-center message; each kind names itself in `type`.
struct YqMessageTypeInfo {
  // Empty in a bare base. Copying a kind into this type keeps the text but drops the kind's own
  // fields, such as pictureUrl.
  std::string type;
};
BOOST_DESCRIBE_STRUCT(YqMessageTypeInfo, (), (type))

struct TypeInfoText : YqMessageTypeInfo {
  // `type` belongs to the base, so it cannot stand in this constructor's initializer list and is
  // assigned in the body.
  TypeInfoText() { type = "TypeInfoText"; }
};
// Naming the base lets reflection reach `type`; the member list is empty because this kind adds
// none.
BOOST_DESCRIBE_STRUCT(TypeInfoText, (YqMessageTypeInfo), ())

struct TypeInfoImage : YqMessageTypeInfo {
  std::string pictureUrl;
  int height = 0;
  int width = 0;
  TypeInfoImage() { type = "TypeInfoImage"; }
};
BOOST_DESCRIBE_STRUCT(TypeInfoImage, (YqMessageTypeInfo), (pictureUrl, height, width))

struct TypeInfoVideo : YqMessageTypeInfo {
  std::string pictureUrl;
  int height = 0;
  int width = 0;
  std::string mediaUrl;
  TypeInfoVideo() { type = "TypeInfoVideo"; }
};
BOOST_DESCRIBE_STRUCT(TypeInfoVideo, (YqMessageTypeInfo), (pictureUrl, height, width, mediaUrl))

struct TypeInfoLink : YqMessageTypeInfo {
  std::string pictureUrl;
  std::string targetUrl;
  TypeInfoLink() { type = "TypeInfoLink"; }
};
BOOST_DESCRIBE_STRUCT(TypeInfoLink, (YqMessageTypeInfo), (pictureUrl, targetUrl))

// The button of a chat-service game-center message; each kind names itself in `type`.
struct YqMessageButton {
  std::string type;
};
BOOST_DESCRIBE_STRUCT(YqMessageButton, (), (type))

struct ButtonApp : YqMessageButton {
  std::string name;
  std::string messageExt;
  ButtonApp() { type = "ButtonApp"; }
};
BOOST_DESCRIBE_STRUCT(ButtonApp, (YqMessageButton), (name, messageExt))

struct ButtonWebview : YqMessageButton {
  std::string name;
  std::string webViewUrl;
  ButtonWebview() { type = "ButtonWebview"; }
};
BOOST_DESCRIBE_STRUCT(ButtonWebview, (YqMessageButton), (name, webViewUrl))

struct ButtonRankView : YqMessageButton {
  std::string name;
  std::string title;
  std::string rankViewButtonName;
  std::string messageExt;
  // Having its own constructor, the struct is no aggregate: its fields are assigned one by one,
  // not given in a brace list.
  ButtonRankView() { type = "ButtonRankView"; }
};
BOOST_DESCRIBE_STRUCT(ButtonRankView, (YqMessageButton), (name, title, rankViewButtonName, messageExt))

}  // namespace Pelm
