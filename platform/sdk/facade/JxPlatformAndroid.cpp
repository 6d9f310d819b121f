/*
 * Carries out the platform's operations on Android by passing them to the static functions of
 * `AndroidConnector` and handing back the status or result they give. Arguments the connector
 * takes in another shape are converted on the way: maps and records become JSON text, a guild
 * becomes a flat list of texts, and an image or video record is reduced to its Android file path.
 * The login record and the notices come the other way, as optional text that is parsed here once
 * the call's status has been copied. `Init` also hands the connector the callback of
 * `MessageCenter`. Operations kept for iOS log an error and return `NotImplemented` without
 * reaching the connector, while `reportData` and `dicToMap` work on Java objects directly.
 */
#include "platform/sdk/facade/JxPlatformAndroid.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordWriter.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/facade/JxPlatform.h"
#include "platform/sdk/native/AndroidConnector.h"

namespace Pelm {

namespace {

using GuildTexts = AndroidConnector::GuildTexts;

// The fourteen values are placed by position, so their order is a contract with the connector: a
// new or moved field has to change on both sides together. The leader's ids come before the
// guild's own `zoneId` and `partition`, and the calling player's role follows. Every guild
// operation below that takes a `GameGuild` goes through here, so one mistake in the order would
// reach all of them.
GuildTexts Flatten(const GameGuild& guild) {
  return {guild.guildId,   guild.guildName, guild.leaderOpenId, guild.leaderRoleId, guild.leaderZoneId,
          guild.zoneId,    guild.partition, guild.roleId,       guild.roleName,     guild.userZoneId,
          guild.userLabel, guild.nickName,  guild.type,         guild.areaId};
}

// One JSON object, each key a member holding its text.
std::string MapJson(const TextMap& map) {
  // The object is written by hand in the map's own iteration order. An empty map skips the loop
  // and gives `{}`, never an empty text, so the receiver gets a JSON object either way.
  std::string json = "{";
  for (const auto& [key, value] : map) {
    // A length above 1 means a member already follows the opening brace, so the comma goes before
    // every member but the first. With a=1 and b=2 the text grows from `{` to `{"a":"1"` and then
    // to `{"a":"1","b":"2"}`, with no trailing comma to remove.
    if (json.size() > 1) json += ',';
    engine::AppendJsonString(json, key);
    json += ':';
    engine::AppendJsonString(json, value);
  }
  json += '}';
  return json;
}

// `std::visit` calls the lambda with the alternative the variant holds, and overload resolution
// then picks the `ToJson` for that type. An alternative added to the variant therefore needs its
// own `ToJson`, or this stops compiling.
template <class Variant>
std::string VariantJson(const Variant& record) {
  return std::visit([](const auto& kind) { return engine::ToJson(kind); }, record);
}

// Gives the enumerator's own name for the log line of `JxSendToOrlumeWithVideo`; the connector is
// sent the enum value, not this text. There is no `default` label, which lets a compiler warn when
// an enumerator is added without a case, and a value outside the enum falls through to the empty
// text.
const char* SceneName(eOrvaneScene scene) {
  switch (scene) {
    case OrvaneScene_Session:
      return "OrvaneScene_Session";
    case OrvaneScene_Timeline:
      return "OrvaneScene_Timeline";
    case OrvaneScene_Favorite:
      return "OrvaneScene_Favorite";
    case OrvaneScene_SpecifiedSession:
      return "OrvaneScene_SpecifiedSession";
    case OrvaneScene_State:
      return "OrvaneScene_State";
  }
  return "";
}

// `Result` may be a bare `PelmStatus` or a `PelmResult`, since both carry `error` and `failure`.
// For a `PelmResult` the value stays as its constructor left it, so callers must look at the
// status before they use the value.
template <class Result>
Result OnlyOnIOS() {
  PelmUtil::Log("Error : This interface is only use in iOS!");
  Result result;
  result.error = PelmCallError::NotImplemented;
  result.failure = "only the iOS edition has this operation";
  return result;
}

// The first call that did not reach the SDK, else the last.
void KeepFirstFailure(PelmStatus& kept, PelmStatus next) {
  // Once a failure is held, later outcomes are dropped. For the sequence ok, failure A, failure B,
  // the second step replaces ok with A and the third leaves A in place. While `kept` is ok it is
  // overwritten even by another ok.
  if (kept.ok()) kept = std::move(next);
}

}  // namespace

// Every step runs even when an earlier one has failed, because the failures are gathered rather
// than returned at once. The caller learns of the first failure alone, so a bad status does not
// mean that the later steps were skipped.
PelmStatus JxPlatformAndroid::Init() {
  PelmStatus status = JxPlatformCommon::Init();
  // The callback is registered before the first report goes out, so the connector already has it
  // when `ReportEngineData` runs.
  KeepFirstFailure(status, AndroidConnector::setBridge(MessageCenter::NativeCallback()));
  // Builds an object with one member, the version key mapped to the bridge version, for example
  // `{"<key>":"3.3.30u"}`. The version is read from `JxPlatform`, so the constant there is the one
  // place to change it.
  std::string report = "{";
  engine::AppendJsonString(report, VERSION_REPORT_KEY);
  report += ':';
  engine::AppendJsonString(report, JxPlatform::pelmBridgeVersion);
  report += '}';
  KeepFirstFailure(status, AndroidConnector::ReportEngineData(VERSION_REPORT_NAME, report));
  return status;
}

// Returns a default status after an info log. It does not go through `OnlyOnIOS`, so callers get
// no `NotImplemented` from it, unlike the iOS operations at the end.
PelmStatus JxPlatformAndroid::JxCheckYqUniversalLink() {
  engine::Log::Info("Android no support JxCheckYqUniversalLink");
  return {};
}

// Three outcomes are possible: the call failed, giving its status and a default record; the call
// worked but there was no text, giving a default record again; or there was text, giving the
// parsed record. The first two differ only in the status, so check it before taking an empty
// record to mean that nobody is logged in.
PelmResult<LoginRet> JxPlatformAndroid::JxGetLoginRecord() {
  const PelmResult<std::optional<std::string>> text = AndroidConnector::GetLoginRecord();
  PelmResult<LoginRet> record;
  // The two results hold different value types and cannot be assigned whole, so just the
  // `PelmStatus` base is copied. That keeps the error and its failure text from the call; without
  // it a failed call would look like a player who is not logged in.
  static_cast<PelmStatus&>(record) = text;
  // No record is the not-logged-in one, which the record's constructor makes.
  if (text.value) record.value = LoginRet::ParseJson(*text.value);
  return record;
}

PelmStatus JxPlatformAndroid::JxRealNameAuth(const RealNameAuthInfo& authInfo) {
  // The text holds the identity number: it lives for the call only and goes nowhere else.
  return AndroidConnector::RealNameAuth(engine::ToJson(authInfo));
}

// Takes the Android path out of `imageParams` and goes to the `WithParams` function of the
// connector, which also receives the extra texts. The overload of `JxSendToKavoWithPhoto` that
// takes a plain file path sends the scene and path alone, through another connector function.
PelmStatus JxPlatformAndroid::JxSendToKavoWithPhoto(eKavoScene scene, const ImageParams& imageParams,
                                                    PelmText extraScene, PelmText messageExt, PelmText gameTag) {
  return AndroidConnector::SendToKavoWithPhotoWithParams(scene, imageParams.android_imagePath, extraScene, messageExt,
                                                         gameTag);
}

// `typeInfo` and `button` are variants, and each is turned into the JSON of the alternative it
// holds at the moment of the call. The status tells whether the call got through, and the bool is
// the answer it brought back.
PelmResult<bool> JxPlatformAndroid::JxSendMessageToOrvaneGameCenter(PelmText fOpenid, PelmText title, PelmText content,
                                                                    const YqTypeInfo& typeInfo, const YqButton& button,
                                                                    PelmText pelmExtInfo) {
  return AndroidConnector::SendMessageToOrvaneGameCenter(fOpenid, title, content, VariantJson(typeInfo),
                                                         VariantJson(button), pelmExtInfo);
}

// Answers with a default result and never reaches the connector. Unlike the operations that go
// through `OnlyOnIOS`, it neither logs nor sets an error.
PelmResult<bool> JxPlatformAndroid::JxQueryAppleMyInfo() { return {}; }

PelmStatus JxPlatformAndroid::JxShareToYqGameline(PelmBytes data, PelmText gameExtra) {
  // The connector takes a signed 32-bit length, so the size is capped at 2147483647 before the
  // cast. A size of 3000000000 thus becomes 2147483647, where a bare cast would give the negative
  // number -1294967296. The comparison is done in `size_t`, before any narrowing, so the cap
  // itself cannot overflow.
  const auto length = static_cast<std::int32_t>(
      std::min<std::size_t>(data.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
  return AndroidConnector::ShareToYqGameline(data, length, gameExtra);
}

PelmStatus JxPlatformAndroid::JxSendToYqGameLive(eOrvaneScene scene, PelmText title, PelmText desc, PelmText messageExt,
                                                 const TextMap& extInfo) {
  // Built once and used twice, so the logged text is exactly the one the connector receives. An
  // empty `extInfo` is sent as `{}`.
  const std::string json = MapJson(extInfo);
  PelmUtil::Log("JxSendToYqGameLive extInfo to json : " + json);
  return AndroidConnector::JxSendToYqGameLive(scene, title, desc, messageExt, json);
}

PelmStatus JxPlatformAndroid::JxSendToOrlumeWithVideo(eOrvaneScene scene, PelmText title, PelmText desc,
                                                      const VideoParams& videoParams, PelmText mediaTagName,
                                                      PelmText messageAction, PelmText messageExt) {
  // The line is for reading, not for parsing: the texts are appended without escaping, so a comma
  // inside the title looks just like the separator before the next field. It starts like
  // `scene:OrvaneScene_Session,title:` and is written before the call, so the attempt is on record
  // even if the call then fails.
  std::string line = "scene:";
  line += SceneName(scene);
  line += ",title:";
  line += title.view();
  line += ",desc:";
  line += desc.view();
  line += ",videoParams.android_videoPath:";
  line += videoParams.android_videoPath;
  line += ",mediaTagName:";
  line += mediaTagName.view();
  line += ",messageAction:";
  line += messageAction.view();
  line += ",messageExt:";
  line += messageExt.view();
  PelmUtil::Log(line);
  // `messageAction` comes before `messageExt` here, while `JxSendToOrlumeWithPhoto` and
  // `JxSendToOrlumeWithMusic` take them the other way round. Both are `PelmText`, so swapping them
  // compiles without a complaint.
  return AndroidConnector::SendToOrlumeWithVideo(scene, title, desc, videoParams.android_videoPath, mediaTagName,
                                                 messageAction, messageExt);
}

// Hands down the path of the image, not its bytes, so no length goes with it.
PelmStatus JxPlatformAndroid::JxSendToYqStateWithPhoto(PelmText stateId, PelmText stateTitle,
                                                       const ImageParams& imageParams, PelmText jumpUrl) {
  return AndroidConnector::SendToYqStateWithPhoto(stateId, stateTitle, imageParams.android_imagePath, jumpUrl);
}

// Takes the same state and photo as `JxSendToYqStateWithPhoto`, with the mini program's
// `userName`, `path` and `type` in place of `jumpUrl`.
PelmStatus JxPlatformAndroid::JxSendToYqStateWithPhotoOpenMiniApp(PelmText stateId, PelmText stateTitle,
                                                                  const ImageParams& imageParams, PelmText userName,
                                                                  PelmText path, eMiniProgramType type) {
  return AndroidConnector::SendToYqStateWithPhotoOpenMiniApp(stateId, stateTitle, imageParams.android_imagePath,
                                                             userName, path, type);
}

PelmStatus JxPlatformAndroid::JxSendToYqChannelShareVideo(const VideoParams& videoParams, PelmText messageExt) {
  return AndroidConnector::SendToYqChannelShareVideo(videoParams.android_videoPath, messageExt);
}

// The parameters travel as one JSON object whose values are all texts, so a number has to be put
// into `eventList` as text. An event without parameters sends `{}`.
PelmStatus JxPlatformAndroid::JxReportEvent(PelmText name, const TextMap& eventList, bool isRealTime) {
  return AndroidConnector::ReportEvent(name, MapJson(eventList), isRealTime);
}

// Follows the steps of `JxGetLoginRecord`: copy the status, then parse only when there is text.
// The list is empty when the call failed, when there was no text, and when the parser found no
// notice, so only the status can tell a failure from a scene without notices.
PelmResult<std::vector<NoticeInfo>> JxPlatformAndroid::JxGetNoticeData(PelmText scene) {
  const PelmResult<std::optional<std::string>> text = AndroidConnector::GetNoticeData(scene);
  PelmResult<std::vector<NoticeInfo>> notices;
  static_cast<PelmStatus&>(notices) = text;
  if (text.value) notices.value = NoticeInfoList::ParseJson(*text.value);
  return notices;
}

// The type, name, message and stack stay separate arguments; only `ext_info` is folded into JSON,
// giving `{}` when the caller has nothing to add.
PelmStatus JxPlatformAndroid::JxReportException(eExceptionType exception_type, PelmText exception_name,
                                                PelmText exception_msg, PelmText exception_stack,
                                                const TextMap& ext_info) {
  return AndroidConnector::ReportException(exception_type, exception_name, exception_msg, exception_stack,
                                           MapJson(ext_info));
}

// The thumbnail goes down as a path taken from `imageParams`, in the place between `url` and
// `miniProgramAppid`. Five neighbouring arguments here are texts, so their order has to be kept by
// hand.
PelmStatus JxPlatformAndroid::JxSendToKavoWithMiniApp(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                                      const ImageParams& imageParams, PelmText miniProgramAppid,
                                                      PelmText miniProgramPath, eMiniProgramType type) {
  return AndroidConnector::SendToKavoWithMiniApp(scene, title, desc, url, imageParams.android_imagePath,
                                                 miniProgramAppid, miniProgramPath, type);
}

PelmStatus JxPlatformAndroid::JxSendToKavoWithVideo(PelmText summary, const VideoParams& videoParams,
                                                    PelmText extraScene, PelmText messageExt) {
  return AndroidConnector::SendToKavoWithVideo(summary, videoParams.android_videoPath, extraScene, messageExt);
}

PelmStatus JxPlatformAndroid::JxSendToKavoWithRichPhoto(PelmText summary, const std::vector<ImageParams>& imgParamsList,
                                                        PelmText extraScene, PelmText messageExt) {
  // The connector takes several images as one JSON array of paths, in the caller's order. The
  // comma rule is that of `MapJson`: two images give `["/a.png","/b.png"]`, and an empty list
  // gives `[]`.
  std::string json = "[";
  for (const ImageParams& image : imgParamsList) {
    if (json.size() > 1) json += ',';
    engine::AppendJsonString(json, image.android_imagePath);
  }
  json += ']';
  PelmUtil::Log("输出 richPhoto img:" + json);
  return AndroidConnector::SendToKavoWithRichPhoto(summary, json, extraScene, messageExt);
}

// The type of the message picks the platform: this overload serializes the Android record and
// sends it, while the overload for `LocalMessageIOS` further down refuses the call.
PelmResult<std::int64_t> JxPlatformAndroid::JxAddLocalNotification(const LocalMessageAndroid& localMessage) {
  return AndroidConnector::AddLocalNotification(engine::ToJson(localMessage));
}

// Goes straight to a Java object instead of through `AndroidConnector`. It returns nothing, so a
// failure shows up in the log and nowhere else, and the caller goes on as if the report had been
// sent.
void JxPlatformAndroid::reportData(const std::string& message) {
  try {
    // The login record is read again for every report, so the id is the current one. For the
    // message `enter` and the open id `abc` the line is `enter_abc`; with nobody logged in, the
    // part after the underscore is whatever a default record holds.
    const std::string line = message + "_" + JxGetLoginRecord().value.open_id;
    std::string failure;
    std::unique_ptr<engine::AndroidJavaObject> report =
        engine::AndroidJavaObject::Make("com.varnok.pelm.request.PelmDataReport", {}, failure);
    // `failure` serves both steps. If the object could not be made, the `||` stops before the call
    // and the text from `Make` is logged; otherwise it is the text from `Call`. The numbers are
    // spelled as `std::int32_t` so that they are passed as 32-bit integers, the width of a Java
    // `int`.
    if (!report || !report->Call("reportData", {line, std::int32_t{2}, std::int32_t{1001}}, failure))
      PelmUtil::LogError(failure);
  } catch (const std::exception& e) {
    // Keeps anything derived from `std::exception`, for instance from reading the login record,
    // away from the caller, for whom a lost report should not end the game's own work.
    PelmUtil::LogError(e.what());
  }
}

// Copies a text map into a new `java.util.HashMap`, which the caller then owns. A null `dic` gives
// null without a log entry, while an empty one gives an empty Java map, so the two stay apart on
// the Java side. Null is also the answer after a failure, but then the reason has been logged.
std::unique_ptr<engine::AndroidJavaObject> JxPlatformAndroid::dicToMap(const TextMap* dic) {
  if (dic == nullptr) return nullptr;
  std::string failure;
  std::unique_ptr<engine::AndroidJavaObject> map = engine::AndroidJavaObject::Make("java.util.HashMap", {}, failure);
  if (!map) {
    PelmUtil::LogError(failure);
    return nullptr;
  }
  for (const auto& [key, value] : *dic) {
    if (!map->Call("put", {key, value}, failure)) {
      PelmUtil::LogError(failure);
      // One failed `put` gives up the whole map. The `unique_ptr` releases the half-filled object
      // on return, so a caller never gets a map with entries missing.
      return nullptr;
    }
  }
  return map;
}

// --- the operations that forward as they are

PelmStatus JxPlatformAndroid::JxLogin(ePlatform platform) { return AndroidConnector::Login(platform); }
PelmStatus JxPlatformAndroid::JxChannelPermissionAuth(ePlatform platform, PelmText permissions) {
  return AndroidConnector::ChannelPermissionAuth(platform, permissions);
}
// The number that comes back is passed on uninterpreted, and `overtime` is not checked or
// converted on the way down.
PelmResult<std::int32_t> JxPlatformAndroid::JxLoginOpt(ePlatform platform, std::int32_t overtime) {
  return AndroidConnector::LoginOpt(platform, overtime);
}
PelmStatus JxPlatformAndroid::JxQrCodeLogin(ePlatform platform) { return AndroidConnector::QrCodeLogin(platform); }
// Like the other operations that return `PelmResult<bool>`, this gives two separate answers: the
// status says whether the call got through, and the bool is what was answered. Reading the bool
// alone would mix up a refusal with a call that never arrived.
PelmResult<bool> JxPlatformAndroid::JxLogout() { return AndroidConnector::Logout(); }
PelmResult<bool> JxPlatformAndroid::JxSwitchUser(bool isSwitch) { return AndroidConnector::SwitchUser(isSwitch); }
PelmStatus JxPlatformAndroid::JxSetPermission(std::int32_t permissions) {
  return AndroidConnector::SetPermission(permissions);
}
PelmStatus JxPlatformAndroid::JxRefreshYqToken() { return AndroidConnector::RefreshYqToken(); }
PelmStatus JxPlatformAndroid::JxSendToKavoWithMusic(eKavoScene scene, PelmText title, PelmText desc, PelmText musicUrl,
                                                    PelmText musicDataUrl, PelmText imgUrl) {
  return AndroidConnector::SendToKavoWithMusic(scene, title, desc, musicUrl, musicDataUrl, imgUrl);
}
// `act` is a bare integer and no range is checked here. The eight texts after it are told apart by
// position alone, so compare the order with the header when adding a call.
PelmResult<bool> JxPlatformAndroid::JxSendToKavoGameFriend(std::int32_t act, PelmText fopenid, PelmText title,
                                                           PelmText summary, PelmText targetUrl, PelmText imgUrl,
                                                           PelmText previewText, PelmText gameTag,
                                                           PelmText pelmExtInfo) {
  return AndroidConnector::SendToKavoGameFriend(act, fopenid, title, summary, targetUrl, imgUrl, previewText, gameTag,
                                                pelmExtInfo);
}
PelmResult<bool> JxPlatformAndroid::JxQueryKavoMyInfo() { return AndroidConnector::QueryKavoMyInfo(); }
PelmResult<bool> JxPlatformAndroid::JxQueryKavoGameFriendsInfo() {
  return AndroidConnector::QueryKavoGameFriendsInfo();
}
PelmStatus JxPlatformAndroid::JxAddGameFriendToKavo(PelmText fopenid, PelmText desc, PelmText message) {
  return AndroidConnector::AddGameFriendToKavo(fopenid, desc, message);
}
PelmStatus JxPlatformAndroid::JxQueryYqGroupStatus(PelmText unionid, eStatusType opType) {
  return AndroidConnector::QueryYqGroupStatus(unionid, opType);
}
// This and the other guild operations flatten the guild anew at each call and keep no copy, so a
// change to the `GameGuild` takes effect with the next call.
PelmStatus JxPlatformAndroid::JxCreateKavoGroupV2(const GameGuild& gameGuild) {
  return AndroidConnector::CreateKavoGroupV2(Flatten(gameGuild));
}
// `groupId` is not one of the guild's fields, so it travels beside the flattened list as an
// argument of its own. `JxBindExistKavoGroupV2` does the same with the group's id and name.
PelmStatus JxPlatformAndroid::JxJoinKavoGroupV2(const GameGuild& gameGuild, PelmText groupId) {
  return AndroidConnector::JoinKavoGroupV2(Flatten(gameGuild), groupId);
}
PelmStatus JxPlatformAndroid::JxUnbindKavoGroupV2(const GameGuild& gameGuild) {
  return AndroidConnector::UnbindKavoGroupV2(Flatten(gameGuild));
}
PelmStatus JxPlatformAndroid::JxQueryKavoGroupInfoV2(PelmText groupId) {
  return AndroidConnector::QueryKavoGroupInfoV2(groupId);
}
PelmStatus JxPlatformAndroid::JxBindExistKavoGroupV2(const GameGuild& gameGuild, PelmText groupId, PelmText groupName) {
  return AndroidConnector::BindExistKavoGroupV2(Flatten(gameGuild), groupId, groupName);
}
PelmStatus JxPlatformAndroid::JxGetKavoGroupCodeV2(const GameGuild& gameGuild) {
  return AndroidConnector::GetKavoGroupCodeV2(Flatten(gameGuild));
}
// Starts from the group and not from the guild, so there is nothing to flatten.
PelmStatus JxPlatformAndroid::JxQueryBindGuildV2(PelmText groupId, std::int32_t type) {
  return AndroidConnector::QueryBindGuildV2(groupId, type);
}
PelmStatus JxPlatformAndroid::JxGetKavoGroupListV2() { return AndroidConnector::GetKavoGroupListV2(); }
PelmStatus JxPlatformAndroid::JxRemindGuildLeaderV2(const GameGuild& gameGuild) {
  return AndroidConnector::RemindGuildLeaderV2(Flatten(gameGuild));
}
PelmStatus JxPlatformAndroid::JxSendToKavoWithTiller(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                                     PelmText imgUrl, PelmText jsonString, PelmText messageExt,
                                                     PelmText gameTag) {
  return AndroidConnector::SendToKavoWithTiller(scene, title, desc, url, imgUrl, jsonString, messageExt, gameTag);
}
PelmStatus JxPlatformAndroid::JxSendToKavoWithText(PelmText text, PelmText extraScene, PelmText messageExt) {
  return AndroidConnector::SendToKavoWithText(text, extraScene, messageExt);
}
// `imgDataLen` is the caller's number and is passed on as given, unlike in `JxShareToYqGameline`,
// which works the length out from the data. Callers have to keep it in step with `imgData`; the
// same holds for the other operations that take image bytes with a length.
PelmStatus JxPlatformAndroid::JxSendToOrlume(PelmText title, PelmText desc, PelmText mediaTagName, PelmBytes imgData,
                                             std::int32_t imgDataLen, PelmText messageExt, PelmText userOpenId) {
  return AndroidConnector::SendToOrlume(title, desc, mediaTagName, imgData, imgDataLen, messageExt, userOpenId);
}
PelmStatus JxPlatformAndroid::JxSendToOrlumeWithUrl(eOrvaneScene scene, PelmText title, PelmText desc, PelmText url,
                                                    PelmText mediaTagName, PelmBytes imgData, std::int32_t imgDataLen,
                                                    PelmText messageExt, PelmText userOpenId) {
  return AndroidConnector::SendToOrlumeWithUrl(scene, title, desc, url, mediaTagName, imgData, imgDataLen, messageExt,
                                               userOpenId);
}
// `messageExt` comes before `messageAction`, the reverse of `JxSendToOrlumeWithVideo`.
PelmStatus JxPlatformAndroid::JxSendToOrlumeWithPhoto(eOrvaneScene scene, PelmText mediaTagName, PelmBytes imgData,
                                                      std::int32_t imgDataLen, PelmText messageExt,
                                                      PelmText messageAction) {
  return AndroidConnector::SendToOrlumeWithPhoto(scene, mediaTagName, imgData, imgDataLen, messageExt, messageAction);
}
// `videoDuration` is passed on even when `isVideo` is false; nothing here ties the two together.
PelmStatus JxPlatformAndroid::JxSendToYqNativeGamePage(eOrvaneScene scene, PelmText title, PelmText desc,
                                                       PelmText mediaTagName, PelmBytes thumbImgData,
                                                       std::int32_t thumbImgDataLen, bool isVideo,
                                                       std::int32_t videoDuration, PelmText shareData,
                                                       PelmText messageExt, PelmText messageAction,
                                                       PelmText userOpenId) {
  return AndroidConnector::SendToYqNativeGamePage(scene, title, desc, mediaTagName, thumbImgData, thumbImgDataLen,
                                                  isVideo, videoDuration, shareData, messageExt, messageAction,
                                                  userOpenId);
}
PelmStatus JxPlatformAndroid::JxSendToKavoWithCommonShare(PelmText serviceID, PelmText extraJson) {
  return AndroidConnector::SendToKavoWithCommonShare(serviceID, extraJson);
}
// The picture is given as bytes with a length, whereas `JxSendToKavoWithMusic` takes the address
// of an image. In both, `musicUrl` precedes `musicDataUrl`.
PelmStatus JxPlatformAndroid::JxSendToOrlumeWithMusic(eOrvaneScene scene, PelmText title, PelmText desc,
                                                      PelmText musicUrl, PelmText musicDataUrl, PelmText mediaTagName,
                                                      PelmBytes imgData, std::int32_t imgDataLen, PelmText messageExt,
                                                      PelmText messageAction) {
  return AndroidConnector::SendToOrlumeWithMusic(scene, title, desc, musicUrl, musicDataUrl, mediaTagName, imgData,
                                                 imgDataLen, messageExt, messageAction);
}
// The friend's id comes first here, without the leading `act` number of `JxSendToKavoGameFriend`,
// and `messageExt` stands before `mediaTagName`.
PelmResult<bool> JxPlatformAndroid::JxSendToYqGameFriend(PelmText fOpenId, PelmText title, PelmText desc,
                                                         PelmText mediaId, PelmText messageExt, PelmText mediaTagName,
                                                         PelmText pelmExtInfo) {
  return AndroidConnector::SendToYqGameFriend(fOpenId, title, desc, mediaId, messageExt, mediaTagName, pelmExtInfo);
}
PelmResult<bool> JxPlatformAndroid::JxQueryYqMyInfo() { return AndroidConnector::QueryYqMyInfo(); }
PelmResult<bool> JxPlatformAndroid::JxQueryYqGameFriendsInfo() { return AndroidConnector::QueryYqGameFriendsInfo(); }
PelmStatus JxPlatformAndroid::JxQueryUnionID() { return AndroidConnector::QueryUnionID(); }
PelmStatus JxPlatformAndroid::JxCreateYqGroup(PelmText unionid, PelmText chatRoomName, PelmText chatRoomNickName) {
  return AndroidConnector::CreateYqGroup(unionid, chatRoomName, chatRoomNickName);
}
PelmStatus JxPlatformAndroid::JxJoinYqGroup(PelmText unionid, PelmText chatRoomNickName) {
  return AndroidConnector::JoinYqGroup(unionid, chatRoomNickName);
}
PelmStatus JxPlatformAndroid::JxQueryYqGroupInfo(PelmText unionid, PelmText openIdList) {
  return AndroidConnector::QueryYqGroupInfo(unionid, openIdList);
}
// `msgType` and `subType` are neighbouring plain integers, so swapping them would compile; neither
// is checked against a known set before it goes down.
PelmStatus JxPlatformAndroid::JxSendToYqGroup(std::int32_t msgType, std::int32_t subType, PelmText unionid,
                                              PelmText title, PelmText description, PelmText messageExt,
                                              PelmText mediaTagName, PelmText imgUrl, PelmText pelmExtInfo) {
  return AndroidConnector::SendToYqGroup(msgType, subType, unionid, title, description, messageExt, mediaTagName,
                                         imgUrl, pelmExtInfo);
}
PelmStatus JxPlatformAndroid::JxUnbindOrlumeGroup(PelmText groupId) {
  return AndroidConnector::UnbindOrlumeGroup(groupId);
}
PelmStatus JxPlatformAndroid::JxOpenOrlumeDeeplink(PelmText link) { return AndroidConnector::OpenOrlumeDeeplink(link); }
// `mediaTagName` follows `messageExt` and `messageAction` here, while in `JxSendToOrlumeWithMusic`
// and `JxSendToYqNativeGamePage` it comes before them. A call copied from one of those needs its
// texts put in a new order.
PelmStatus JxPlatformAndroid::JxSendToYqWithMiniApp(eOrvaneScene scene, PelmText title, PelmText desc,
                                                    PelmBytes thumbImgData, std::int32_t thumbImgDataLen,
                                                    PelmText webpageUrl, PelmText userName, PelmText path,
                                                    bool withShareTicket, PelmText messageExt, PelmText messageAction,
                                                    PelmText mediaTagName, eMiniProgramType type, PelmText userOpenId) {
  return AndroidConnector::SendToYqWithMiniApp(scene, title, desc, thumbImgData, thumbImgDataLen, webpageUrl, userName,
                                               path, withShareTicket, messageExt, messageAction, mediaTagName, type,
                                               userOpenId);
}
PelmStatus JxPlatformAndroid::JxLaunchMiniApp(PelmText userName, PelmText path, eMiniProgramType type) {
  return AndroidConnector::LaunchMiniApp(userName, path, type);
}
PelmStatus JxPlatformAndroid::JxSendToYqWithOpenBusinessView(PelmText businessType, PelmText query, PelmText extInfo,
                                                             PelmText extData) {
  return AndroidConnector::SendToYqWithOpenBusinessView(businessType, query, extInfo, extData);
}
PelmStatus JxPlatformAndroid::JxSendToYqChannelStartLive(PelmText channelLiveJson, PelmText messageExt) {
  return AndroidConnector::SendToYqChannelStartLive(channelLiveJson, messageExt);
}
PelmStatus JxPlatformAndroid::JxFeedback(PelmText body) { return AndroidConnector::FeedbackWithBody(body); }
PelmStatus JxPlatformAndroid::JxEnableCrashReport(bool crashReport, bool usageStatistics) {
  return AndroidConnector::EnableCrashReport(crashReport, usageStatistics);
}
// The optional keeps "no text came back" apart from an empty text, and the status keeps a failed
// call apart from both. The same holds for the other getters of this shape, whose text is handed
// over unparsed.
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetVersion() { return AndroidConnector::GetVersion(); }
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetChannelId() { return AndroidConnector::GetChannelId(); }
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetPlatformAPPVersion(ePlatform platform) {
  return AndroidConnector::GetPlatformAPPVersion(platform);
}
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetRegisterChannelId() {
  return AndroidConnector::GetRegisterChannelId();
}
PelmResult<bool> JxPlatformAndroid::JxIsPlatformInstalled(ePlatform platform) {
  return AndroidConnector::IsPlatformInstalled(platform);
}
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetPfKey() { return AndroidConnector::GetPfKey(); }
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetPf() { return AndroidConnector::GetPf(); }
PelmStatus JxPlatformAndroid::JxLoginWithLocalInfo() { return AndroidConnector::LoginWithLocalInfo(); }
PelmStatus JxPlatformAndroid::JxShowNotice(PelmText scene) { return AndroidConnector::ShowNotice(scene); }
PelmStatus JxPlatformAndroid::JxHideScrollNotice() { return AndroidConnector::HideScrollNotice(); }
// The three working forms of `JxOpenUrl` differ in argument count, two, three or four, and each
// goes to its own connector function. A screen direction or full-screen flag that the caller
// leaves out is therefore not filled in here; the choice is left to the function that was called.
PelmStatus JxPlatformAndroid::JxOpenUrl(PelmText openUrl, PelmText algorithm) {
  return AndroidConnector::OpenUrl(openUrl, algorithm);
}
PelmStatus JxPlatformAndroid::JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, PelmText algorithm) {
  return AndroidConnector::OpenUrlWithScreenDir(openUrl, screenDir, algorithm);
}
PelmStatus JxPlatformAndroid::JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, bool fullScreen,
                                        PelmText algorithm) {
  return AndroidConnector::OpenUrlWithScreenDirAndFullScreen(openUrl, screenDir, fullScreen, algorithm);
}
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetEncodeUrl(PelmText openUrl, PelmText algorithm) {
  return AndroidConnector::GetEncodeUrl(openUrl, algorithm);
}
// Seven texts in a row are told apart by position alone, with the screen direction last, so a
// swapped pair of ids would not be caught when compiling.
PelmStatus JxPlatformAndroid::JxOpenOrbelCenter(PelmText gameName, PelmText actChannelId, PelmText zoneId,
                                                PelmText platformId, PelmText partitionId, PelmText roleId,
                                                PelmText extra, ePELM_SCREENDIR screenDir) {
  return AndroidConnector::OpenOrbelCenter(gameName, actChannelId, zoneId, platformId, partitionId, roleId, extra,
                                           screenDir);
}
// Returns a status only: a good one says that the request was made, and no person data comes back
// through this call. `JxGetLocationInfo` likewise adds a bool and no location.
PelmStatus JxPlatformAndroid::JxGetNearbyPersonInfo() { return AndroidConnector::GetNearbyPersonInfo(); }
PelmResult<bool> JxPlatformAndroid::JxCleanLocation() { return AndroidConnector::CleanLocation(); }
PelmResult<bool> JxPlatformAndroid::JxGetLocationInfo() { return AndroidConnector::GetLocationInfo(); }
PelmStatus JxPlatformAndroid::JxGetCountryFromIP() { return AndroidConnector::GetCountryFromIP(); }
PelmStatus JxPlatformAndroid::JxGetIPInfo() { return AndroidConnector::GetIPInfo(); }
PelmStatus JxPlatformAndroid::JxStartGameStatus(PelmText status) { return AndroidConnector::StartGameStatus(status); }
// `succ` comes before `errorCode`; both are plain integers and both are sent whatever the other
// holds.
PelmStatus JxPlatformAndroid::JxEndGameStatus(PelmText status, std::int32_t succ, std::int32_t errorCode) {
  return AndroidConnector::EndGameStatus(status, succ, errorCode);
}
PelmStatus JxPlatformAndroid::JxSetPushTag(PelmText tag) { return AndroidConnector::SetPushTag(tag); }
PelmStatus JxPlatformAndroid::JxDeletePushTag(PelmText tag) { return AndroidConnector::DeletePushTag(tag); }
PelmStatus JxPlatformAndroid::JxSetPushAccount(PelmText account) { return AndroidConnector::SetPushAccount(account); }
PelmStatus JxPlatformAndroid::JxDeletePushAccount(PelmText account) {
  return AndroidConnector::DeletePushAccount(account);
}
PelmStatus JxPlatformAndroid::JxUnregisterPush() { return AndroidConnector::UnregisterPush(); }
// This plural form works on Android. The singular `JxClearLocalNotification` takes an iOS message
// and answers `NotImplemented`.
PelmStatus JxPlatformAndroid::JxClearLocalNotifications() { return AndroidConnector::ClearLocalNotifications(); }
PelmStatus JxPlatformAndroid::JxFennicLog(eFennicLogLevel level, PelmText log) {
  return AndroidConnector::FennicLog(level, log);
}
PelmStatus JxPlatformAndroid::JxCloseCrashReport() { return AndroidConnector::CloseCrashReport(); }
PelmStatus JxPlatformAndroid::JxOpenFullScreenWebViewWithJson(PelmText jsonStr) {
  return AndroidConnector::OpenFullScreenWebViewWithJson(jsonStr);
}
PelmStatus JxPlatformAndroid::JxReportSolvane(PelmText serialNumber) {
  return AndroidConnector::ReportSolvane(serialNumber);
}
// The integer is the connector's answer, handed over without being read as success or failure
// here; the status covers only the call itself. The other operations that open or close the
// embedded view follow the same rule.
PelmResult<std::int32_t> JxPlatformAndroid::JxOpenEmbeddedWebView(PelmText url) {
  return AndroidConnector::OpenEmbeddedWebView(url);
}
// `lens` is not compared with the length of `data`, so the caller has to keep the two in
// agreement.
PelmResult<std::int32_t> JxPlatformAndroid::JxOpenEmbeddedWebViews(PelmText charset, PelmText data, std::int32_t lens) {
  return AndroidConnector::OpenEmbeddedWebViews(charset, data, lens);
}
PelmResult<std::int32_t> JxPlatformAndroid::JxCloseEmbeddedWebView() {
  return AndroidConnector::CloseEmbeddedWebView();
}
PelmStatus JxPlatformAndroid::JxCallToEmbeddedWebView(PelmText embeddedParams) {
  return AndroidConnector::CallToEmbeddedWebView(embeddedParams);
}
PelmResult<bool> JxPlatformAndroid::JxSetEmbeddedWebViewBackground(PelmBytes imageData, std::int32_t lens) {
  return AndroidConnector::SetEmbeddedWebViewBackground(imageData, lens);
}
PelmStatus JxPlatformAndroid::JxLogPlatformSDKVersion() { return AndroidConnector::LogPlatformSDKVersion(); }
PelmStatus JxPlatformAndroid::JxLaunchKavoMiniApp(PelmText miniAppID, PelmText miniPath, eMiniProgramType type) {
  return AndroidConnector::LaunchKavoMiniApp(miniAppID, miniPath, type);
}
// This switch and the two setters below reach three separate connector functions, and none of them
// calls another here. The setters both take a single JSON text, so using one for the other
// compiles; the text is passed on without being parsed.
PelmStatus JxPlatformAndroid::JxSetCouldCollectSensitiveInfo(bool couldCollect) {
  return AndroidConnector::SetCouldCollectSensitiveInfo(couldCollect);
}
PelmStatus JxPlatformAndroid::JxSetCollectSensitiveInfo(PelmText jsonInfo) {
  return AndroidConnector::SetCollectSensitiveInfo(jsonInfo);
}
PelmStatus JxPlatformAndroid::JxSetSensitiveInfo(PelmText jsonInfo) {
  return AndroidConnector::SetSensitiveInfo(jsonInfo);
}
PelmStatus JxPlatformAndroid::JxOpenGameDataAuthCenter(PelmText openUrl, ePELM_SCREENDIR screendir, bool fullScreen,
                                                       PelmText algorithm) {
  return AndroidConnector::OpenGameDataAuthCenter(openUrl, screendir, fullScreen, algorithm);
}
// Takes no address, unlike `JxOpenGameDataAuthCenter`, which needs one as its first argument.
PelmStatus JxPlatformAndroid::JxOpenDeleteAccountUrl(ePELM_SCREENDIR screenDir, bool isFullScreen, PelmText algorithm) {
  return AndroidConnector::OpenDeleteAccountUrl(screenDir, isFullScreen, algorithm);
}
PelmStatus JxPlatformAndroid::JxAddCardToYqCardPackage(PelmText cardId, PelmText timestamp, PelmText sign) {
  return AndroidConnector::AddCardToYqCardPackage(cardId, timestamp, sign);
}
// The counterpart of `JxSendToOrlumeWithPhoto` for an image on disk: the path replaces the bytes
// and their length, and the other arguments keep their order.
PelmStatus JxPlatformAndroid::JxSendToOrlumeWithPhotoPath(eOrvaneScene scene, PelmText mediaTagName, PelmText imgPath,
                                                          PelmText messageExt, PelmText messageAction) {
  return AndroidConnector::SendToOrlumeWithPhotoPath(scene, mediaTagName, imgPath, messageExt, messageAction);
}
// The type of the fifth argument decides between the two overloads: a text, as here, reaches the
// connector, while `PelmBytes` selects the one that returns `NotImplemented`.
PelmStatus JxPlatformAndroid::JxSendToKavo(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                           PelmText imgurl, std::int32_t imgUrlLen, PelmText messageExt,
                                           PelmText gameTag) {
  return AndroidConnector::SendToKavo(scene, title, desc, url, imgurl, imgUrlLen, messageExt, gameTag);
}
PelmStatus JxPlatformAndroid::JxSendToKavoWithPhoto(eKavoScene scene, PelmText imgFilePath) {
  return AndroidConnector::SendToKavoWithPhoto(scene, imgFilePath);
}
PelmResult<bool> JxPlatformAndroid::JxCheckApiSupport(eApiName apiName) {
  return AndroidConnector::CheckApiSupport(apiName);
}
PelmStatus JxPlatformAndroid::JxStartSaveUpdate(bool isUseTarvo) {
  return AndroidConnector::StartSaveUpdate(isUseTarvo);
}
PelmStatus JxPlatformAndroid::JxCheckNeedUpdate() { return AndroidConnector::CheckNeedUpdate(); }
// The answer stays an integer, unlike the bool of `JxIsPlatformInstalled`, so a caller must not
// assume that it is just 0 or 1.
PelmResult<std::int32_t> JxPlatformAndroid::JxCheckTarvoInstalled() { return AndroidConnector::CheckTarvoInstalled(); }
// The parameter names are commented out because nothing is sent; the signature still has to match
// the interface, so that shared game code compiles for Android and gets a clear error when it
// runs.
PelmStatus JxPlatformAndroid::JxSendToKavo(eKavoScene /*scene*/, PelmText /*title*/, PelmText /*desc*/,
                                           PelmText /*url*/, PelmBytes /*imgData*/, std::int32_t /*imgDataLen*/,
                                           PelmText /*messageExt*/, PelmText /*gameTag*/) {
  return OnlyOnIOS<PelmStatus>();
}
// Image bytes are refused on Android; a caller that has a file can use the overload taking
// `imgFilePath` or the one taking `ImageParams`.
PelmStatus JxPlatformAndroid::JxSendToKavoWithPhoto(eKavoScene /*scene*/, PelmBytes /*imgData*/,
                                                    std::int32_t /*imgDataLen*/) {
  return OnlyOnIOS<PelmStatus>();
}
// Stands among the refused operations but does reach the connector.
PelmResult<std::int32_t> JxPlatformAndroid::JxGetPaytokenValidTime() {
  return AndroidConnector::GetPaytokenValidTime();
}
PelmResult<std::int64_t> JxPlatformAndroid::JxAddLocalNotification(const LocalMessageIOS& /*localMessage*/) {
  return OnlyOnIOS<PelmResult<std::int64_t>>();
}
// Has no overload for `LocalMessageAndroid` here; an Android notification is added through
// `JxAddLocalNotification`.
PelmResult<std::int64_t> JxPlatformAndroid::JxAddLocalNotificationAtFront(const LocalMessageIOS& /*localMessage*/) {
  return OnlyOnIOS<PelmResult<std::int64_t>>();
}
PelmStatus JxPlatformAndroid::JxClearLocalNotification(const LocalMessageIOS& /*localMessage*/) {
  return OnlyOnIOS<PelmStatus>();
}
PelmStatus JxPlatformAndroid::JxOpenPELMLog(bool enabled) { return AndroidConnector::OpenPELMLog(enabled); }
// The template argument is the whole result type, not just the value type, because `OnlyOnIOS`
// creates and returns that very object. The optional inside stays empty.
PelmResult<std::optional<std::string>> JxPlatformAndroid::JxGetGuestID() {
  return OnlyOnIOS<PelmResult<std::optional<std::string>>>();
}
PelmStatus JxPlatformAndroid::JxResetGuestID() { return OnlyOnIOS<PelmStatus>(); }

}  // namespace Pelm
