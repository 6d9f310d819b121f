/*
 * Declares a static-only, typed front for the C functions of the native adapter library, so
 * callers never handle symbols or raw pointers themselves. An entry returning PelmStatus tells
 * only whether the call could be made, while one returning PelmResult also carries the value the
 * library gave back. Later answers come by another path, as JSON text through the bridge callback,
 * so setBridge belongs before any call whose answer is awaited. Symbols are resolved entry by
 * entry, so a library that lacks one function fails at the first use of that entry and not at
 * registration.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/native/NativeCrossing.h"

namespace Pelm {

// The game's side of the native boundary to the adapter library "PelmAdapter": one operation per exported
// C function, of the same name and with its parameters in order. The first call of an entry resolves its
// symbol and keeps it; each call copies its texts for the length of the call and hands bytes over without
// a copy. A library or symbol that cannot be found is reported as a load error, and nothing is called.
// The facade (JxPlatformAndroid) calls these on the main thread; the library answers through the callback
// registered with `setBridge`, on threads of its own.
class AndroidConnector {
 public:
  // A guild's 14 texts in field order: guildId, guildName, leaderOpenId, leaderRoleId, leaderZoneId,
  // zoneId, partition, roleId, roleName, userZoneId, userLabel, nickName, type, areaId.
  using GuildTexts = std::array<PelmText, 14>;
  // The native form of `MessageCenter::MessageConsumer`.
  using BridgeCallback = char* (*)(const char* jsonStr);

  // Bridge.
  static PelmStatus setBridge(BridgeCallback callback);

  // Login, account and permissions.
  static PelmStatus Login(std::int32_t platform);
  static PelmStatus ChannelPermissionAuth(std::int32_t platform, PelmText permissions);
  // Both arguments are 32-bit integers, so swapping platform and overtime compiles without a
  // warning. The integer in the result is the library's own return value and is separate from a
  // load error.
  static PelmResult<std::int32_t> LoginOpt(std::int32_t platform, std::int32_t overtime);
  static PelmStatus QrCodeLogin(std::int32_t platform);
  // Two checks are needed before the text is used: first that the call itself succeeded, then that
  // the optional holds a string. A successful call with an empty optional means no text came back,
  // which differs from a text of length zero.
  static PelmResult<std::optional<std::string>> GetLoginRecord();
  static PelmStatus LoginWithLocalInfo();
  // The bool is what the library returned, and a load error is reported apart from it. Treating a
  // load error as false would mix "the library said no" with "nothing was called".
  static PelmResult<bool> Logout();
  static PelmResult<bool> SwitchUser(bool isSwitch);
  // Takes one integer, whereas ChannelPermissionAuth takes its permissions as text; the two forms
  // are not interchangeable.
  static PelmStatus SetPermission(std::int32_t permissions);
  static PelmResult<std::int32_t> GetPaytokenValidTime();
  static PelmStatus RefreshYqToken();
  static PelmStatus RealNameAuth(PelmText authInfo);
  static PelmResult<bool> QueryKavoMyInfo();
  static PelmResult<bool> QueryKavoGameFriendsInfo();
  static PelmResult<bool> QueryYqMyInfo();
  static PelmResult<bool> QueryYqGameFriendsInfo();
  // Returns no ID, only whether the call was made. The answer has to be picked up from the bridge
  // callback, so code after this line must not assume the ID is already known.
  static PelmStatus QueryUnionID();
  static PelmStatus AddGameFriendToKavo(PelmText fopenid, PelmText desc, PelmText message);

  // Messenger shares.
  static PelmResult<bool> SendToKavo(std::int32_t scene, PelmText title, PelmText desc, PelmText url, PelmText imgurl,
                                     std::int32_t imgUrlLen, PelmText messageExt, PelmText gameTag);
  static PelmStatus SendToKavoWithCommonShare(PelmText serviceID, PelmText extraJson);
  static PelmStatus SendToKavoWithMusic(std::int32_t scene, PelmText title, PelmText desc, PelmText musicUrl,
                                        PelmText musicDataUrl, PelmText imgUrl);
  // Eight texts follow the integer and share one type, so the compiler cannot catch two in the
  // wrong order. Here previewText stands between imgUrl and gameTag; leaving it out and shifting
  // the rest would put the game tag in the preview's place.
  static PelmResult<bool> SendToKavoGameFriend(std::int32_t act, PelmText fopenid, PelmText title, PelmText summary,
                                               PelmText targetUrl, PelmText imgUrl, PelmText previewText,
                                               PelmText gameTag, PelmText pelmExtInfo);
  static PelmStatus SendToKavoWithPhoto(std::int32_t scene, PelmText imgPath);
  // The integer scene and the text extraScene are separate arguments, and both must be given.
  // SendToKavoWithRichPhoto and SendToKavoWithVideo take only the text one.
  static PelmStatus SendToKavoWithPhotoWithParams(std::int32_t scene, PelmText imgPath, PelmText extraScene,
                                                  PelmText messageExt, PelmText gameTag);
  static PelmStatus SendToKavoWithRichPhoto(PelmText summary, PelmText imgParamsPath, PelmText extraScene,
                                            PelmText messageExt);
  static PelmStatus SendToKavoWithTiller(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                         PelmText imgUrl, PelmText jsonString, PelmText messageExt, PelmText gameTag);
  static PelmStatus SendToKavoWithText(PelmText text, PelmText extraScene, PelmText messageExt);
  static PelmStatus LaunchKavoMiniApp(PelmText miniAppID, PelmText miniPath, std::int32_t type);
  // The last four arguments are image path, app ID, app path and type. LaunchKavoMiniApp takes the
  // last three in the same order, but its ID comes first in the whole call.
  static PelmStatus SendToKavoWithMiniApp(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                          PelmText imgPath, PelmText miniProgramAppid, PelmText miniProgramPath,
                                          std::int32_t type);
  static PelmStatus SendToKavoWithVideo(PelmText summary, PelmText videoPath, PelmText extraScene, PelmText messageExt);

  // Chat-service shares.
  static PelmStatus ShareToYqGameline(PelmBytes data, std::int32_t lens, PelmText gameExtra);
  // The bytes are handed over without a copy, so the buffer must stay alive and unchanged until
  // the call returns. The length is a signed 32-bit number: a size_t above 2147483647 does not fit
  // and must be rejected before it is narrowed.
  static PelmStatus SendToOrlume(PelmText title, PelmText desc, PelmText mediaTagName, PelmBytes imgData,
                                 std::int32_t imgDataLen, PelmText messageExt, PelmText userOpenId);
  static PelmStatus SendToOrlumeWithUrl(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                        PelmText mediaTagName, PelmBytes imgData, std::int32_t imgDataLen,
                                        PelmText messageExt, PelmText userOpenId);
  // isVideo sits between two integers, and bool and int convert to each other silently. Passing
  // 30, true where true, 30 is meant compiles and arrives as isVideo = true and videoDuration = 1.
  static PelmStatus SendToYqNativeGamePage(std::int32_t scene, PelmText title, PelmText desc, PelmText mediaTagName,
                                           PelmBytes thumbImgData, std::int32_t thumbImgDataLen, bool isVideo,
                                           std::int32_t videoDuration, PelmText shareData, PelmText messageExt,
                                           PelmText messageAction, PelmText userOpenId);
  static PelmStatus SendToOrlumeWithPhoto(std::int32_t scene, PelmText mediaTagName, PelmBytes imgData,
                                          std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction);
  static PelmStatus SendToOrlumeWithPhotoPath(std::int32_t scene, PelmText mediaTagName, PelmText imgPath,
                                              PelmText messageExt, PelmText messageAction);
  static PelmStatus SendToOrlumeWithMusic(std::int32_t scene, PelmText title, PelmText desc, PelmText musicUrl,
                                          PelmText musicDataUrl, PelmText mediaTagName, PelmBytes imgData,
                                          std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction);
  // messageExt comes before mediaTagName here, while SendToOrlume and its photo and music variants
  // put mediaTagName first. An argument list copied from one of those would swap the two texts
  // unnoticed.
  static PelmResult<bool> SendToYqGameFriend(PelmText fOpenId, PelmText title, PelmText desc, PelmText mediaId,
                                             PelmText messageExt, PelmText mediaTagName, PelmText pelmExtInfo);
  static PelmResult<bool> SendMessageToOrvaneGameCenter(PelmText fOpenid, PelmText title, PelmText content,
                                                        PelmText pTypeInfo, PelmText pButtonInfo, PelmText pelmExtInfo);
  // messageAction precedes messageExt, the reverse of the photo and music variants. The order must
  // stay as it is, since it follows the exported C function and a mismatch would not fail to
  // compile.
  static PelmStatus SendToOrlumeWithVideo(std::int32_t scene, PelmText title, PelmText desc, PelmText videoPath,
                                          PelmText mediaTagName, PelmText messageAction, PelmText messageExt);
  static PelmStatus SendToYqStateWithPhoto(PelmText stateId, PelmText stateTitle, PelmText imagePath, PelmText jumpUrl);
  static PelmStatus SendToYqStateWithPhotoOpenMiniApp(PelmText stateId, PelmText stateTitle, PelmText imagePath,
                                                      PelmText userName, PelmText path, std::int32_t type);
  static PelmStatus SendToYqChannelShareVideo(PelmText videoPath, PelmText messageExt);
  static PelmStatus SendToYqChannelStartLive(PelmText channelLiveJson, PelmText messageExt);
  // The thumbnail goes in as bytes plus a length, under the same lifetime rule as the other image
  // buffers: it is not copied, so it must outlive the call.
  static PelmStatus SendToYqWithMiniApp(std::int32_t scene, PelmText title, PelmText desc, PelmBytes thumbImgData,
                                        std::int32_t thumbImgDataLen, PelmText webpageUrl, PelmText userName,
                                        PelmText path, bool withShareTicket, PelmText messageExt,
                                        PelmText messageAction, PelmText mediaTagName, std::int32_t type,
                                        PelmText userOpenId);
  static PelmStatus LaunchMiniApp(PelmText userName, PelmText path, std::int32_t type);
  static PelmStatus JxSendToYqGameLive(std::int32_t scene, PelmText title, PelmText desc, PelmText messageExt,
                                       PelmText vec);
  static PelmStatus SendToYqWithOpenBusinessView(PelmText businessType, PelmText query, PelmText extInfo,
                                                 PelmText extData);
  static PelmStatus OpenOrlumeDeeplink(PelmText link);
  static PelmStatus AddCardToYqCardPackage(PelmText cardId, PelmText timestamp, PelmText sign);

  // Groups and guilds.
  static PelmResult<bool> QueryYqGroupStatus(PelmText unionid, std::int32_t type);
  static PelmResult<bool> UnbindOrlumeGroup(PelmText unionid);
  // The guild is a fixed array of 14 texts found by position alone. Three of them are zones that
  // are easy to confuse: index 4 is leaderZoneId, 5 is zoneId and 9 is userZoneId.
  static PelmStatus CreateKavoGroupV2(const GuildTexts& guild);
  static PelmStatus JoinKavoGroupV2(const GuildTexts& guild, PelmText groupId);
  static PelmStatus UnbindKavoGroupV2(const GuildTexts& guild);
  // Takes three single texts instead of GuildTexts. When they come from such an array they are
  // elements 0, 1 and 5; element 2 is leaderOpenId, so passing the first three would send an open
  // ID as the zone.
  static PelmStatus JxUnbindOrlumeGroup(PelmText guildId, PelmText guildName, PelmText zoneId);
  static PelmStatus QueryKavoGroupInfoV2(PelmText groupId);
  // The group's ID and name follow the 14 guild texts, so they are the fifteenth and sixteenth.
  // JoinKavoGroupV2 adds only the ID.
  static PelmStatus BindExistKavoGroupV2(const GuildTexts& guild, PelmText groupId, PelmText groupName);
  static PelmStatus GetKavoGroupCodeV2(const GuildTexts& guild);
  static PelmStatus QueryBindGuildV2(PelmText groupId, std::int32_t type);
  static PelmStatus GetKavoGroupListV2();
  static PelmStatus RemindGuildLeaderV2(const GuildTexts& guild);
  static PelmStatus CreateYqGroup(PelmText unionid, PelmText chatRoomName, PelmText chatRoomNickName);
  static PelmStatus JoinYqGroup(PelmText unionid, PelmText chatRoomNickName);
  // openIdList is a single text, so several IDs must already be joined into one string before the
  // call.
  static PelmStatus QueryYqGroupInfo(PelmText unionid, PelmText openIdList);
  static PelmStatus SendToYqGroup(std::int32_t msgType, std::int32_t subType, PelmText unionid, PelmText title,
                                  PelmText description, PelmText messageExt, PelmText mediaTagName, PelmText imgUrl,
                                  PelmText pelmExtInfo);

  // Notices.
  static PelmStatus ShowNotice(PelmText scene);
  static PelmStatus HideScrollNotice();
  static PelmResult<std::optional<std::string>> GetNoticeData(PelmText scene);

  // Pages and web views.
  static PelmStatus OpenUrl(PelmText openUrl, PelmText algorithm);
  static PelmStatus OpenUrlWithScreenDir(PelmText openUrl, std::int32_t screenDir, PelmText algorithm);
  // screenDir and fullScreen convert into each other silently. Passing true, 2 instead of 2, true
  // compiles and arrives as screenDir = 1 and fullScreen = true, losing the direction.
  static PelmStatus OpenUrlWithScreenDirAndFullScreen(PelmText openUrl, std::int32_t screenDir, bool fullScreen,
                                                      PelmText algorithm);
  static PelmResult<std::optional<std::string>> GetEncodeUrl(PelmText openUrl, PelmText algorithm);
  static PelmStatus OpenOrbelCenter(PelmText gameName, PelmText actChannelId, PelmText zoneId, PelmText platformId,
                                    PelmText partitionId, PelmText roleId, PelmText extra, std::int32_t screenDir);
  static PelmStatus OpenFullScreenWebViewWithJson(PelmText jsonStr);
  static PelmResult<std::int32_t> OpenEmbeddedWebView(PelmText url);
  // lens is supplied by the caller next to the text it belongs to, so the two must be changed
  // together.
  static PelmResult<std::int32_t> OpenEmbeddedWebViews(PelmText charset, PelmText data, std::int32_t lens);
  static PelmResult<std::int32_t> CloseEmbeddedWebView();
  static PelmStatus CallToEmbeddedWebView(PelmText embeddedParams);
  static PelmResult<bool> SetEmbeddedWebViewBackground(PelmBytes imageData, std::int32_t lens);
  static PelmStatus OpenGameDataAuthCenter(PelmText openUrl, std::int32_t screendir, bool fullScreen,
                                           PelmText algorithm);
  static PelmStatus OpenDeleteAccountUrl(std::int32_t screenDir, bool isFullScreen, PelmText algorithm);

  // Reports, crash log and status.
  static PelmStatus ReportEvent(PelmText name, PelmText eventList, bool isRealTime);
  // Two neighbouring bools: swapping them compiles and turns on the wrong one of crash reports and
  // usage statistics.
  static PelmStatus EnableCrashReport(bool crashReport, bool usageStatistics);
  static PelmStatus CloseCrashReport();
  static PelmStatus FennicLog(std::int32_t level, PelmText log);
  static PelmStatus ReportEngineData(PelmText name, PelmText jsonData);
  static PelmStatus ReportSolvane(PelmText serialNumber);
  static PelmStatus ReportException(std::int32_t exception_type, PelmText exception_name, PelmText exception_msg,
                                    PelmText exception_stack, PelmText ext_info);
  static PelmStatus StartGameStatus(PelmText status);
  // succ and errorCode are both integers, so a swapped pair compiles and reports the outcome as
  // the error code.
  static PelmStatus EndGameStatus(PelmText status, std::int32_t succ, std::int32_t errorCode);
  static PelmStatus FeedbackWithBody(PelmText body);
  static PelmStatus OpenPELMLog(bool enabled);
  static PelmStatus LogPlatformSDKVersion();

  // Location and IP.
  static PelmStatus GetNearbyPersonInfo();
  static PelmResult<bool> GetLocationInfo();
  static PelmResult<bool> CleanLocation();
  // Despite its name it returns no country, only whether the call was made; the result is not
  // available on return.
  static PelmStatus GetCountryFromIP();
  static PelmStatus GetIPInfo();

  // Queries.
  static PelmResult<bool> IsPlatformInstalled(std::int32_t platform);
  static PelmResult<std::optional<std::string>> GetPlatformAPPVersion(std::int32_t platform);
  static PelmResult<bool> CheckApiSupport(std::int32_t api);
  // As with the other optional texts, check for a load error first and for a missing string
  // second.
  static PelmResult<std::optional<std::string>> GetVersion();
  static PelmResult<std::optional<std::string>> GetChannelId();
  static PelmResult<std::optional<std::string>> GetRegisterChannelId();
  static PelmResult<std::optional<std::string>> GetPf();
  static PelmResult<std::optional<std::string>> GetPfKey();

  // Adverts.
  static PelmStatus ShowAD(std::int32_t scene);
  static PelmStatus CloseAD(std::int32_t scene);

  // Update and download.
  static PelmResult<std::int32_t> CheckTarvoInstalled();
  static PelmStatus CheckNeedUpdate();
  static PelmStatus StartSaveUpdate(bool isUseTarvo);

  // Local notifications and push.
  static PelmResult<std::int64_t> AddLocalNotification(PelmText localMsgJsonStr);
  static PelmStatus ClearLocalNotifications();
  static PelmStatus SetPushTag(PelmText tag);
  static PelmStatus DeletePushTag(PelmText tag);
  static PelmStatus SetPushAccount(PelmText account);
  static PelmStatus DeletePushAccount(PelmText account);
  static PelmStatus UnregisterPush();

  // Sensitive information.
  static PelmStatus SetCouldCollectSensitiveInfo(bool couldCollect);
  static PelmStatus SetCollectSensitiveInfo(PelmText jsonInfo);
  static PelmStatus SetSensitiveInfo(PelmText jsonInfo);
};

}  // namespace Pelm
