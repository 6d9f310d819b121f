/*
 * Declares the abstract set of SDK operations that game code calls, plus types for arguments that
 * can take one of several shapes. Every operation is pure virtual, so a concrete implementation
 * has to supply them all, including those meant for another platform. The return type divides
 * them: PelmStatus where there is nothing more to hand back, PelmResult where the SDK also answers
 * at once with a number, flag, text or record. The interface holds no state of its own. Overloads
 * of one name can stand far apart, because the declarations follow the slot order and are not
 * grouped by name.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/native/NativeCrossing.h"
#include "platform/sdk/records/ParameterRecords.h"
#include "platform/sdk/records/PelmEnums.h"
#include "platform/sdk/records/ResultRecords.h"

namespace Pelm {

// The kinds a chat-service game-center message's type and button take; each is written as a JSON object
// of its own public fields.
using YqTypeInfo = std::variant<YqMessageTypeInfo, TypeInfoText, TypeInfoImage, TypeInfoVideo, TypeInfoLink>;
using YqButton = std::variant<YqMessageButton, ButtonApp, ButtonWebview, ButtonRankView>;
// Texts by key, written as one JSON object.
using TextMap = std::map<std::string, std::string>;

// Everything the game can ask of the publisher's SDK, in the SDK's slot order. Results of asynchronous
// operations come later as callback messages and events (PelmEvent), never through these returns, which
// say only whether the call reached the SDK: a load error when its library or entry cannot be found,
// "not implemented" for an operation of another platform.
class IPelm {
 public:
  // Lets an implementation be deleted through an IPelm pointer with its own destructor run.
  virtual ~IPelm() = default;

  virtual PelmStatus Init() = 0;
  // A good status does not mean that the player is logged in, only that the request reached the
  // SDK.
  virtual PelmStatus JxLogin(ePlatform platform) = 0;
  // Permissions are a text here but a 32-bit number in JxSetPermission, so a value prepared for
  // one does not fit the other.
  virtual PelmStatus JxChannelPermissionAuth(ePlatform platform, PelmText permissions) = 0;
  virtual PelmStatus JxCheckYqUniversalLink() = 0;
  // The number is the SDK's own answer, held apart from the status of the call. The type of
  // overtime says nothing about its unit.
  virtual PelmResult<std::int32_t> JxLoginOpt(ePlatform platform, std::int32_t overtime) = 0;
  virtual PelmStatus JxQrCodeLogin(ePlatform platform) = 0;
  // There are two layers to check: the call itself may fail, and a call that succeeded may still
  // hold false from the SDK. Look at the first before reading the second; the same goes for the
  // other bool results below.
  virtual PelmResult<bool> JxLogout() = 0;
  // The one operation here that hands a LoginRet straight back to the caller.
  virtual PelmResult<LoginRet> JxGetLoginRecord() = 0;
  virtual PelmResult<bool> JxSwitchUser(bool isSwitch) = 0;
  virtual PelmStatus JxSetPermission(std::int32_t permissions) = 0;
  virtual PelmStatus JxRefreshYqToken() = 0;
  virtual PelmStatus JxRealNameAuth(const RealNameAuthInfo& authInfo) = 0;
  // Five texts in a row follow the scene, and the compiler cannot tell them apart. The page
  // address, musicUrl, goes before the data address, musicDataUrl, as it does in
  // JxSendToOrlumeWithMusic.
  virtual PelmStatus JxSendToKavoWithMusic(eKavoScene scene, PelmText title, PelmText desc, PelmText musicUrl,
                                           PelmText musicDataUrl, PelmText imgUrl) = 0;
  // Eight texts follow act, so a call with two of them swapped compiles and sends the wrong
  // fields; check the order against this declaration.
  virtual PelmResult<bool> JxSendToKavoGameFriend(std::int32_t act, PelmText fopenid, PelmText title, PelmText summary,
                                                  PelmText targetUrl, PelmText imgUrl, PelmText previewText,
                                                  PelmText gameTag, PelmText pelmExtInfo) = 0;
  // The bool cannot carry the profile asked for; it is only the immediate answer to the request.
  virtual PelmResult<bool> JxQueryKavoMyInfo() = 0;
  virtual PelmResult<bool> JxQueryKavoGameFriendsInfo() = 0;
  virtual PelmStatus JxAddGameFriendToKavo(PelmText fopenid, PelmText desc, PelmText message) = 0;
  virtual PelmStatus JxQueryYqGroupStatus(PelmText unionid, eStatusType opType) = 0;
  // The V2 group operations that act for a guild take it as one GameGuild record, with the group
  // id as a separate text where one is needed. The queries by group id and the group list take no
  // guild.
  virtual PelmStatus JxCreateKavoGroupV2(const GameGuild& gameGuild) = 0;
  virtual PelmStatus JxJoinKavoGroupV2(const GameGuild& gameGuild, PelmText groupId) = 0;
  virtual PelmStatus JxUnbindKavoGroupV2(const GameGuild& gameGuild) = 0;
  virtual PelmStatus JxQueryKavoGroupInfoV2(PelmText groupId) = 0;
  // One of three overloads, told apart by their number of arguments: five here, two for a file
  // path, three for image bytes with a length.
  virtual PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, const ImageParams& imageParams, PelmText extraScene,
                                           PelmText messageExt, PelmText gameTag) = 0;
  virtual PelmStatus JxBindExistKavoGroupV2(const GameGuild& gameGuild, PelmText groupId, PelmText groupName) = 0;
  virtual PelmStatus JxGetKavoGroupCodeV2(const GameGuild& gameGuild) = 0;
  virtual PelmStatus JxQueryBindGuildV2(PelmText groupId, std::int32_t type) = 0;
  virtual PelmStatus JxGetKavoGroupListV2() = 0;
  virtual PelmStatus JxRemindGuildLeaderV2(const GameGuild& gameGuild) = 0;
  virtual PelmStatus JxSendToKavoWithTiller(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                            PelmText imgUrl, PelmText jsonString, PelmText messageExt,
                                            PelmText gameTag) = 0;
  virtual PelmStatus JxSendToKavoWithText(PelmText text, PelmText extraScene, PelmText messageExt) = 0;
  // The length travels beside the bytes as a signed 32-bit number, so the two must describe the
  // same buffer, and an image above 2147483647 bytes cannot be expressed. Unlike the related
  // operations that follow, this one takes no scene.
  virtual PelmStatus JxSendToOrlume(PelmText title, PelmText desc, PelmText mediaTagName, PelmBytes imgData,
                                    std::int32_t imgDataLen, PelmText messageExt, PelmText userOpenId) = 0;
  virtual PelmStatus JxSendToOrlumeWithUrl(eOrvaneScene scene, PelmText title, PelmText desc, PelmText url,
                                           PelmText mediaTagName, PelmBytes imgData, std::int32_t imgDataLen,
                                           PelmText messageExt, PelmText userOpenId) = 0;
  virtual PelmStatus JxSendToOrlumeWithPhoto(eOrvaneScene scene, PelmText mediaTagName, PelmBytes imgData,
                                             std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction) = 0;
  // Both isVideo and videoDuration are required in every call, so a caller sharing a still image
  // has to pass a duration as well.
  virtual PelmStatus JxSendToYqNativeGamePage(eOrvaneScene scene, PelmText title, PelmText desc, PelmText mediaTagName,
                                              PelmBytes thumbImgData, std::int32_t thumbImgDataLen, bool isVideo,
                                              std::int32_t videoDuration, PelmText shareData, PelmText messageExt,
                                              PelmText messageAction, PelmText userOpenId) = 0;
  virtual PelmStatus JxSendToKavoWithCommonShare(PelmText serviceID, PelmText extraJson) = 0;
  virtual PelmStatus JxSendToOrlumeWithMusic(eOrvaneScene scene, PelmText title, PelmText desc, PelmText musicUrl,
                                             PelmText musicDataUrl, PelmText mediaTagName, PelmBytes imgData,
                                             std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction) = 0;
  // The type and the button are chosen independently: five kinds of one and four of the other make
  // 20 pairs, all of which compile. Each variant holds exactly one kind at a time, so a new kind
  // has to be added to the alias before it can be passed.
  virtual PelmResult<bool> JxSendMessageToOrvaneGameCenter(PelmText fOpenid, PelmText title, PelmText content,
                                                           const YqTypeInfo& typeInfo, const YqButton& button,
                                                           PelmText pelmExtInfo) = 0;
  // Here and in JxSendToYqGroup messageExt comes before mediaTagName, the reverse of
  // JxSendToOrlume and its image variants.
  virtual PelmResult<bool> JxSendToYqGameFriend(PelmText fOpenId, PelmText title, PelmText desc, PelmText mediaId,
                                                PelmText messageExt, PelmText mediaTagName, PelmText pelmExtInfo) = 0;
  virtual PelmResult<bool> JxQueryYqMyInfo() = 0;
  virtual PelmResult<bool> JxQueryAppleMyInfo() = 0;
  virtual PelmResult<bool> JxQueryYqGameFriendsInfo() = 0;
  virtual PelmStatus JxQueryUnionID() = 0;
  virtual PelmStatus JxCreateYqGroup(PelmText unionid, PelmText chatRoomName, PelmText chatRoomNickName) = 0;
  virtual PelmStatus JxJoinYqGroup(PelmText unionid, PelmText chatRoomNickName) = 0;
  virtual PelmStatus JxQueryYqGroupInfo(PelmText unionid, PelmText openIdList) = 0;
  // The two leading numbers share a type, and so do the seven texts after them, so only the
  // position tells msgType from subType or messageExt from mediaTagName.
  virtual PelmStatus JxSendToYqGroup(std::int32_t msgType, std::int32_t subType, PelmText unionid, PelmText title,
                                     PelmText description, PelmText messageExt, PelmText mediaTagName, PelmText imgUrl,
                                     PelmText pelmExtInfo) = 0;
  virtual PelmStatus JxUnbindOrlumeGroup(PelmText groupId) = 0;
  virtual PelmStatus JxOpenOrlumeDeeplink(PelmText link) = 0;
  // Takes no length, unlike the other operations with PelmBytes, so only the data argument itself
  // can tell its size.
  virtual PelmStatus JxShareToYqGameline(PelmBytes data, PelmText gameExtra) = 0;
  virtual PelmStatus JxSendToYqWithMiniApp(eOrvaneScene scene, PelmText title, PelmText desc, PelmBytes thumbImgData,
                                           std::int32_t thumbImgDataLen, PelmText webpageUrl, PelmText userName,
                                           PelmText path, bool withShareTicket, PelmText messageExt,
                                           PelmText messageAction, PelmText mediaTagName, eMiniProgramType type,
                                           PelmText userOpenId) = 0;
  virtual PelmStatus JxLaunchMiniApp(PelmText userName, PelmText path, eMiniProgramType type) = 0;
  virtual PelmStatus JxSendToYqWithOpenBusinessView(PelmText businessType, PelmText query, PelmText extInfo,
                                                    PelmText extData) = 0;
  // extInfo is a sorted map: each key occurs once, and the entries are walked in key order, not in
  // the order they were inserted. The same holds for the maps given to JxReportEvent and
  // JxReportException.
  virtual PelmStatus JxSendToYqGameLive(eOrvaneScene scene, PelmText title, PelmText desc, PelmText messageExt,
                                        const TextMap& extInfo) = 0;
  // messageAction comes before messageExt here, while the photo, music and mini-app variants put
  // messageExt first. Both are PelmText, so arguments copied from one of those calls would compile
  // in the wrong order.
  virtual PelmStatus JxSendToOrlumeWithVideo(eOrvaneScene scene, PelmText title, PelmText desc,
                                             const VideoParams& videoParams, PelmText mediaTagName,
                                             PelmText messageAction, PelmText messageExt) = 0;
  virtual PelmStatus JxSendToYqStateWithPhoto(PelmText stateId, PelmText stateTitle, const ImageParams& imageParams,
                                              PelmText jumpUrl) = 0;
  virtual PelmStatus JxSendToYqStateWithPhotoOpenMiniApp(PelmText stateId, PelmText stateTitle,
                                                         const ImageParams& imageParams, PelmText userName,
                                                         PelmText path, eMiniProgramType type) = 0;
  virtual PelmStatus JxSendToYqChannelShareVideo(const VideoParams& videoParams, PelmText messageExt) = 0;
  virtual PelmStatus JxSendToYqChannelStartLive(PelmText channelLiveJson, PelmText messageExt) = 0;
  virtual PelmStatus JxFeedback(PelmText body) = 0;
  // Two adjacent flags: (true, false) turns on the first, crashReport, and not usageStatistics.
  // Swapping them compiles.
  virtual PelmStatus JxEnableCrashReport(bool crashReport, bool usageStatistics) = 0;
  virtual PelmStatus JxReportEvent(PelmText name, const TextMap& eventList, bool isRealTime) = 0;
  // Three outcomes have to be kept apart: the call failed, the call succeeded without a text, and
  // a text came back, which may itself be empty. The other optional text results work the same
  // way.
  virtual PelmResult<std::optional<std::string>> JxGetVersion() = 0;
  virtual PelmResult<std::optional<std::string>> JxGetChannelId() = 0;
  virtual PelmResult<std::optional<std::string>> JxGetPlatformAPPVersion(ePlatform platform) = 0;
  virtual PelmResult<std::optional<std::string>> JxGetRegisterChannelId() = 0;
  virtual PelmResult<bool> JxIsPlatformInstalled(ePlatform platform) = 0;
  virtual PelmResult<std::optional<std::string>> JxGetPfKey() = 0;
  virtual PelmResult<std::optional<std::string>> JxGetPf() = 0;
  virtual PelmStatus JxLoginWithLocalInfo() = 0;
  virtual PelmStatus JxShowNotice(PelmText scene) = 0;
  virtual PelmStatus JxHideScrollNotice() = 0;
  // The three JxOpenUrl overloads differ in their number of arguments: two here, then three with a
  // screen direction, then four with the full-screen flag as well. The algorithm stays last in
  // each.
  virtual PelmStatus JxOpenUrl(PelmText openUrl, PelmText algorithm) = 0;
  virtual PelmStatus JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, PelmText algorithm) = 0;
  virtual PelmStatus JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, bool fullScreen, PelmText algorithm) = 0;
  virtual PelmResult<std::optional<std::string>> JxGetEncodeUrl(PelmText openUrl, PelmText algorithm) = 0;
  // A call that succeeds with an empty list is a different outcome from a call that failed, so
  // check the status before concluding that there are no notices.
  virtual PelmResult<std::vector<NoticeInfo>> JxGetNoticeData(PelmText scene) = 0;
  // Seven texts stand before the screen direction, four of them ids in a row after the channel
  // id's place, so keep zone, platform, partition and role in this order.
  virtual PelmStatus JxOpenOrbelCenter(PelmText gameName, PelmText actChannelId, PelmText zoneId, PelmText platformId,
                                       PelmText partitionId, PelmText roleId, PelmText extra,
                                       ePELM_SCREENDIR screenDir) = 0;
  virtual PelmStatus JxGetNearbyPersonInfo() = 0;
  virtual PelmResult<bool> JxCleanLocation() = 0;
  virtual PelmResult<bool> JxGetLocationInfo() = 0;
  virtual PelmStatus JxGetCountryFromIP() = 0;
  virtual PelmStatus JxGetIPInfo() = 0;
  virtual PelmStatus JxStartGameStatus(PelmText status) = 0;
  // JxStartGameStatus returns no handle, so the status is named again here by its text. The two
  // numbers after it share a type: succ first, then errorCode.
  virtual PelmStatus JxEndGameStatus(PelmText status, std::int32_t succ, std::int32_t errorCode) = 0;
  virtual PelmStatus JxSetPushTag(PelmText tag) = 0;
  // Adding a tag gives back no id, so the tag's own text is what names it for deletion; push
  // accounts work the same way.
  virtual PelmStatus JxDeletePushTag(PelmText tag) = 0;
  virtual PelmStatus JxSetPushAccount(PelmText account) = 0;
  virtual PelmStatus JxDeletePushAccount(PelmText account) = 0;
  virtual PelmStatus JxUnregisterPush() = 0;
  virtual PelmStatus JxClearLocalNotifications() = 0;
  virtual PelmStatus JxFennicLog(eFennicLogLevel level, PelmText log) = 0;
  virtual PelmStatus JxCloseCrashReport() = 0;
  virtual PelmStatus JxOpenFullScreenWebViewWithJson(PelmText jsonStr) = 0;
  virtual PelmStatus JxReportSolvane(PelmText serialNumber) = 0;
  virtual PelmResult<std::int32_t> JxOpenEmbeddedWebView(PelmText url) = 0;
  // Differs from JxOpenEmbeddedWebView by a single letter but takes content with a charset and a
  // length instead of an address.
  virtual PelmResult<std::int32_t> JxOpenEmbeddedWebViews(PelmText charset, PelmText data, std::int32_t lens) = 0;
  // Takes no argument, and neither this nor JxCallToEmbeddedWebView can say which view is meant,
  // so the number returned on opening is not used to address one.
  virtual PelmResult<std::int32_t> JxCloseEmbeddedWebView() = 0;
  virtual PelmStatus JxCallToEmbeddedWebView(PelmText embeddedParams) = 0;
  virtual PelmResult<bool> JxSetEmbeddedWebViewBackground(PelmBytes imageData, std::int32_t lens) = 0;
  virtual PelmStatus JxReportException(eExceptionType exception_type, PelmText exception_name, PelmText exception_msg,
                                       PelmText exception_stack, const TextMap& ext_info) = 0;
  virtual PelmStatus JxLogPlatformSDKVersion() = 0;
  virtual PelmStatus JxLaunchKavoMiniApp(PelmText miniAppID, PelmText miniPath, eMiniProgramType type) = 0;
  virtual PelmStatus JxSendToKavoWithMiniApp(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                             const ImageParams& imageParams, PelmText miniProgramAppid,
                                             PelmText miniProgramPath, eMiniProgramType type) = 0;
  virtual PelmStatus JxSendToKavoWithVideo(PelmText summary, const VideoParams& videoParams, PelmText extraScene,
                                           PelmText messageExt) = 0;
  virtual PelmStatus JxSetCouldCollectSensitiveInfo(bool couldCollect) = 0;
  // This operation and JxSetSensitiveInfo have the same signature and nearly the same name, so
  // mistaking one for the other compiles. The switch before them takes a flag instead of JSON
  // text.
  virtual PelmStatus JxSetCollectSensitiveInfo(PelmText jsonInfo) = 0;
  virtual PelmStatus JxSetSensitiveInfo(PelmText jsonInfo) = 0;
  // Takes the same arguments in the same order as the longest JxOpenUrl; JxOpenDeleteAccountUrl is
  // alike but has no address to pass.
  virtual PelmStatus JxOpenGameDataAuthCenter(PelmText openUrl, ePELM_SCREENDIR screendir, bool fullScreen,
                                              PelmText algorithm) = 0;
  virtual PelmStatus JxOpenDeleteAccountUrl(ePELM_SCREENDIR screenDir, bool isFullScreen, PelmText algorithm) = 0;
  virtual PelmStatus JxAddCardToYqCardPackage(PelmText cardId, PelmText timestamp, PelmText sign) = 0;
  // Names the image by path instead of passing its bytes, so there is no length to keep in step as
  // in JxSendToOrlumeWithPhoto.
  virtual PelmStatus JxSendToOrlumeWithPhotoPath(eOrvaneScene scene, PelmText mediaTagName, PelmText imgPath,
                                                 PelmText messageExt, PelmText messageAction) = 0;
  // The overload further down also has eight parameters and differs only in the fifth, which is
  // PelmBytes there and PelmText here. That argument's type alone decides whether an image address
  // or image data is sent.
  virtual PelmStatus JxSendToKavo(eKavoScene scene, PelmText title, PelmText desc, PelmText url, PelmText imgurl,
                                  std::int32_t imgUrlLen, PelmText messageExt, PelmText gameTag) = 0;
  virtual PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, PelmText imgFilePath) = 0;
  // The images go in list order, each with its own parameters. The type sets no lower or upper
  // limit on their number, and an empty list compiles.
  virtual PelmStatus JxSendToKavoWithRichPhoto(PelmText summary, const std::vector<ImageParams>& imgParamsList,
                                               PelmText extraScene, PelmText messageExt) = 0;
  virtual PelmResult<bool> JxCheckApiSupport(eApiName apiName) = 0;
  virtual PelmStatus JxStartSaveUpdate(bool isUseTarvo) = 0;
  virtual PelmStatus JxCheckNeedUpdate() = 0;
  // A 32-bit number, where JxIsPlatformInstalled gives a bool, so do not read it as a plain yes or
  // no without knowing the SDK's values.
  virtual PelmResult<std::int32_t> JxCheckTarvoInstalled() = 0;
  // The record type picks the overload: this one takes the Android record, and the one below takes
  // the iOS record.
  virtual PelmResult<std::int64_t> JxAddLocalNotification(const LocalMessageAndroid& localMessage) = 0;
  virtual PelmStatus JxSendToKavo(eKavoScene scene, PelmText title, PelmText desc, PelmText url, PelmBytes imgData,
                                  std::int32_t imgDataLen, PelmText messageExt, PelmText gameTag) = 0;
  virtual PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, PelmBytes imgData, std::int32_t imgDataLen) = 0;
  virtual PelmResult<std::int32_t> JxGetPaytokenValidTime() = 0;
  virtual PelmResult<std::int64_t> JxAddLocalNotification(const LocalMessageIOS& localMessage) = 0;
  virtual PelmResult<std::int64_t> JxAddLocalNotificationAtFront(const LocalMessageIOS& localMessage) = 0;
  // Takes the notification record again, not the 64-bit number that adding it returned, so a
  // caller that wants to clear one must keep or rebuild its record. JxClearLocalNotifications
  // takes no record at all.
  virtual PelmStatus JxClearLocalNotification(const LocalMessageIOS& localMessage) = 0;
  virtual PelmStatus JxOpenPELMLog(bool enabled) = 0;
  virtual PelmResult<std::optional<std::string>> JxGetGuestID() = 0;
  // Returns no new id; a caller that needs the current one has to ask JxGetGuestID again instead
  // of keeping an earlier text.
  virtual PelmStatus JxResetGuestID() = 0;
};

}  // namespace Pelm
