/*
 * Lets the game use the SDK on Android through the IPelm interface. A call comes in with enums,
 * records, maps and lists, and goes on to AndroidConnector, whose functions take plain numbers,
 * texts and bytes; the answer returns as a PelmStatus or as a PelmResult with a value. The second
 * base, JxPlatformCommon, supplies the shared start, which belongs before other calls because it
 * starts the bridge that callbacks arrive on. Since each operation is marked override, a changed
 * signature must be changed in IPelm too, or the class stops building.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/android/AndroidJavaObject.h"
#include "platform/sdk/facade/IPelm.h"
#include "platform/sdk/facade/JxPlatformCommon.h"

namespace Pelm {

// The platform object of this edition: every operation forwards to the entry point of the adapter library
// (AndroidConnector) of its name, converting what cannot cross as it is; the login record and the notice
// list come back as JSON and are read into records. Holds no state: the login record is read from the SDK
// on every call. Operations of another platform log "Error : This interface is only use in iOS!" and
// report not implemented.
class JxPlatformAndroid : public JxPlatformCommon, public IPelm {
 public:
  // The fixed name and key of the version report sent once at start-up.
  static constexpr const char* VERSION_REPORT_NAME = "PelmBridgeVersion";
  // Differs from the report name only in its small first letter, so the two are not
  // interchangeable where case counts.
  static constexpr const char* VERSION_REPORT_KEY = "pelmBridgeVersion";

  // Overrides the Init of IPelm and hides the one in JxPlatformCommon, which is not virtual. The
  // shared start therefore has to be called by its full name, JxPlatformCommon::Init(); a bare
  // Init() inside this class would call itself.
  PelmStatus Init() override;
  // The Login entry returns nothing, so a good status means the request was handed over and not
  // that the player is logged in.
  PelmStatus JxLogin(ePlatform platform) override;
  PelmStatus JxChannelPermissionAuth(ePlatform platform, PelmText permissions) override;
  // AndroidConnector has no entry for this check, so there is nothing to forward to on this
  // platform.
  PelmStatus JxCheckYqUniversalLink() override;
  // The number is the library's own, passed through unchanged. Check the result's error first,
  // since the number is no answer when the library was not reached.
  PelmResult<std::int32_t> JxLoginOpt(ePlatform platform, std::int32_t overtime) override;
  PelmStatus JxQrCodeLogin(ePlatform platform) override;
  // Two answers in one: the error tells whether the library was reached, the flag tells what it
  // said.
  PelmResult<bool> JxLogout() override;
  // The GetLoginRecord entry gives a single text, so a call can reach the SDK and still bring
  // nothing that fills a LoginRet. Look at the error before using a field.
  PelmResult<LoginRet> JxGetLoginRecord() override;
  PelmResult<bool> JxSwitchUser(bool isSwitch) override;
  // Start-up calls this with ePermission::eOPEN_ALL, after the callback bridge has been started.
  PelmStatus JxSetPermission(std::int32_t permissions) override;
  PelmStatus JxRefreshYqToken() override;
  // The RealNameAuth entry takes one text, so the whole record has to be written into it; a field
  // added to RealNameAuthInfo reaches the SDK only if that conversion includes it.
  PelmStatus JxRealNameAuth(const RealNameAuthInfo& authInfo) override;
  PelmStatus JxSendToKavoWithMusic(eKavoScene scene, PelmText title, PelmText desc, PelmText musicUrl,
                                   PelmText musicDataUrl, PelmText imgUrl) override;
  // Eight of the nine parameters are texts, so the compiler accepts them in a wrong order. The
  // order matches AndroidConnector::SendToKavoGameFriend.
  PelmResult<bool> JxSendToKavoGameFriend(std::int32_t act, PelmText fopenid, PelmText title, PelmText summary,
                                          PelmText targetUrl, PelmText imgUrl, PelmText previewText, PelmText gameTag,
                                          PelmText pelmExtInfo) override;
  PelmResult<bool> JxQueryKavoMyInfo() override;
  PelmResult<bool> JxQueryKavoGameFriendsInfo() override;
  PelmStatus JxAddGameFriendToKavo(PelmText fopenid, PelmText desc, PelmText message) override;
  // The entry behind this answers with a flag, but the return type here has no room for it:
  // callers learn only whether the call went through.
  PelmStatus JxQueryYqGroupStatus(PelmText unionid, eStatusType opType) override;
  // AndroidConnector takes a guild as fourteen texts known by position alone, so the fields of
  // GameGuild must be laid out in that order. The other operations taking a GameGuild depend on
  // the same layout.
  PelmStatus JxCreateKavoGroupV2(const GameGuild& gameGuild) override;
  PelmStatus JxJoinKavoGroupV2(const GameGuild& gameGuild, PelmText groupId) override;
  PelmStatus JxUnbindKavoGroupV2(const GameGuild& gameGuild) override;
  PelmStatus JxQueryKavoGroupInfoV2(PelmText groupId) override;
  // Two Kavo photo entries exist: one takes scene and path, the other adds extraScene, messageExt
  // and gameTag, as this operation does. Both want a path text, so ImageParams cannot cross as a
  // record.
  PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, const ImageParams& imageParams, PelmText extraScene,
                                   PelmText messageExt, PelmText gameTag) override;
  PelmStatus JxBindExistKavoGroupV2(const GameGuild& gameGuild, PelmText groupId, PelmText groupName) override;
  PelmStatus JxGetKavoGroupCodeV2(const GameGuild& gameGuild) override;
  PelmStatus JxQueryBindGuildV2(PelmText groupId, std::int32_t type) override;
  PelmStatus JxGetKavoGroupListV2() override;
  PelmStatus JxRemindGuildLeaderV2(const GameGuild& gameGuild) override;
  PelmStatus JxSendToKavoWithTiller(eKavoScene scene, PelmText title, PelmText desc, PelmText url, PelmText imgUrl,
                                    PelmText jsonString, PelmText messageExt, PelmText gameTag) override;
  PelmStatus JxSendToKavoWithText(PelmText text, PelmText extraScene, PelmText messageExt) override;
  // The picture comes as bytes together with a stated length. AndroidConnector gives both to
  // CrossedByteCount, and the count from there is what the library receives.
  PelmStatus JxSendToOrlume(PelmText title, PelmText desc, PelmText mediaTagName, PelmBytes imgData,
                            std::int32_t imgDataLen, PelmText messageExt, PelmText userOpenId) override;
  PelmStatus JxSendToOrlumeWithUrl(eOrvaneScene scene, PelmText title, PelmText desc, PelmText url,
                                   PelmText mediaTagName, PelmBytes imgData, std::int32_t imgDataLen,
                                   PelmText messageExt, PelmText userOpenId) override;
  PelmStatus JxSendToOrlumeWithPhoto(eOrvaneScene scene, PelmText mediaTagName, PelmBytes imgData,
                                     std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction) override;
  // isVideo and videoDuration both cross as 32-bit integers, so swapping them on the way to
  // AndroidConnector would still build.
  PelmStatus JxSendToYqNativeGamePage(eOrvaneScene scene, PelmText title, PelmText desc, PelmText mediaTagName,
                                      PelmBytes thumbImgData, std::int32_t thumbImgDataLen, bool isVideo,
                                      std::int32_t videoDuration, PelmText shareData, PelmText messageExt,
                                      PelmText messageAction, PelmText userOpenId) override;
  PelmStatus JxSendToKavoWithCommonShare(PelmText serviceID, PelmText extraJson) override;
  PelmStatus JxSendToOrlumeWithMusic(eOrvaneScene scene, PelmText title, PelmText desc, PelmText musicUrl,
                                     PelmText musicDataUrl, PelmText mediaTagName, PelmBytes imgData,
                                     std::int32_t imgDataLen, PelmText messageExt, PelmText messageAction) override;
  // The entry has two text parameters in the places of typeInfo and button, so both records are
  // turned into texts before the call.
  PelmResult<bool> JxSendMessageToOrvaneGameCenter(PelmText fOpenid, PelmText title, PelmText content,
                                                   const YqTypeInfo& typeInfo, const YqButton& button,
                                                   PelmText pelmExtInfo) override;
  PelmResult<bool> JxSendToYqGameFriend(PelmText fOpenId, PelmText title, PelmText desc, PelmText mediaId,
                                        PelmText messageExt, PelmText mediaTagName, PelmText pelmExtInfo) override;
  PelmResult<bool> JxQueryYqMyInfo() override;
  PelmResult<bool> JxQueryAppleMyInfo() override;
  PelmResult<bool> JxQueryYqGameFriendsInfo() override;
  PelmStatus JxQueryUnionID() override;
  PelmStatus JxCreateYqGroup(PelmText unionid, PelmText chatRoomName, PelmText chatRoomNickName) override;
  PelmStatus JxJoinYqGroup(PelmText unionid, PelmText chatRoomNickName) override;
  PelmStatus JxQueryYqGroupInfo(PelmText unionid, PelmText openIdList) override;
  PelmStatus JxSendToYqGroup(std::int32_t msgType, std::int32_t subType, PelmText unionid, PelmText title,
                             PelmText description, PelmText messageExt, PelmText mediaTagName, PelmText imgUrl,
                             PelmText pelmExtInfo) override;
  // Two entries have nearly this name. UnbindOrlumeGroup takes one text and answers with a flag;
  // JxUnbindOrlumeGroup takes three texts and returns nothing. The single groupId fits the first.
  PelmStatus JxUnbindOrlumeGroup(PelmText groupId) override;
  PelmStatus JxOpenOrlumeDeeplink(PelmText link) override;
  // No length is taken here although the entry wants one, so it has to come from the bytes
  // themselves.
  PelmStatus JxShareToYqGameline(PelmBytes data, PelmText gameExtra) override;
  PelmStatus JxSendToYqWithMiniApp(eOrvaneScene scene, PelmText title, PelmText desc, PelmBytes thumbImgData,
                                   std::int32_t thumbImgDataLen, PelmText webpageUrl, PelmText userName, PelmText path,
                                   bool withShareTicket, PelmText messageExt, PelmText messageAction,
                                   PelmText mediaTagName, eMiniProgramType type, PelmText userOpenId) override;
  PelmStatus JxLaunchMiniApp(PelmText userName, PelmText path, eMiniProgramType type) override;
  PelmStatus JxSendToYqWithOpenBusinessView(PelmText businessType, PelmText query, PelmText extInfo,
                                            PelmText extData) override;
  // extInfo is a map here and one text at the entry, so it is written out before it crosses.
  PelmStatus JxSendToYqGameLive(eOrvaneScene scene, PelmText title, PelmText desc, PelmText messageExt,
                                const TextMap& extInfo) override;
  // messageAction comes before messageExt here, the reverse of JxSendToOrlumeWithPhoto and
  // JxSendToOrlumeWithMusic. Both are texts, so a call copied from those would build with the two
  // swapped.
  PelmStatus JxSendToOrlumeWithVideo(eOrvaneScene scene, PelmText title, PelmText desc, const VideoParams& videoParams,
                                     PelmText mediaTagName, PelmText messageAction, PelmText messageExt) override;
  PelmStatus JxSendToYqStateWithPhoto(PelmText stateId, PelmText stateTitle, const ImageParams& imageParams,
                                      PelmText jumpUrl) override;
  PelmStatus JxSendToYqStateWithPhotoOpenMiniApp(PelmText stateId, PelmText stateTitle, const ImageParams& imageParams,
                                                 PelmText userName, PelmText path, eMiniProgramType type) override;
  PelmStatus JxSendToYqChannelShareVideo(const VideoParams& videoParams, PelmText messageExt) override;
  PelmStatus JxSendToYqChannelStartLive(PelmText channelLiveJson, PelmText messageExt) override;
  PelmStatus JxFeedback(PelmText body) override;
  PelmStatus JxEnableCrashReport(bool crashReport, bool usageStatistics) override;
  PelmStatus JxReportEvent(PelmText name, const TextMap& eventList, bool isRealTime) override;
  // Three outcomes are possible for this and the other optional texts: an error when the call
  // failed, an empty optional when there is no text, and a text, which may itself be empty.
  PelmResult<std::optional<std::string>> JxGetVersion() override;
  PelmResult<std::optional<std::string>> JxGetChannelId() override;
  PelmResult<std::optional<std::string>> JxGetPlatformAPPVersion(ePlatform platform) override;
  PelmResult<std::optional<std::string>> JxGetRegisterChannelId() override;
  PelmResult<bool> JxIsPlatformInstalled(ePlatform platform) override;
  PelmResult<std::optional<std::string>> JxGetPfKey() override;
  PelmResult<std::optional<std::string>> JxGetPf() override;
  PelmStatus JxLoginWithLocalInfo() override;
  PelmStatus JxShowNotice(PelmText scene) override;
  PelmStatus JxHideScrollNotice() override;
  // The three forms match three separate entries: OpenUrl, OpenUrlWithScreenDir and
  // OpenUrlWithScreenDirAndFullScreen. algorithm stays last in each, with the extra arguments
  // placed before it.
  PelmStatus JxOpenUrl(PelmText openUrl, PelmText algorithm) override;
  PelmStatus JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, PelmText algorithm) override;
  PelmStatus JxOpenUrl(PelmText openUrl, ePELM_SCREENDIR screenDir, bool fullScreen, PelmText algorithm) override;
  PelmResult<std::optional<std::string>> JxGetEncodeUrl(PelmText openUrl, PelmText algorithm) override;
  // An empty list does not by itself mean that there are no notices; look at the error first,
  // since a call that failed brings none either.
  PelmResult<std::vector<NoticeInfo>> JxGetNoticeData(PelmText scene) override;
  PelmStatus JxOpenOrbelCenter(PelmText gameName, PelmText actChannelId, PelmText zoneId, PelmText platformId,
                               PelmText partitionId, PelmText roleId, PelmText extra,
                               ePELM_SCREENDIR screenDir) override;
  PelmStatus JxGetNearbyPersonInfo() override;
  PelmResult<bool> JxCleanLocation() override;
  PelmResult<bool> JxGetLocationInfo() override;
  PelmStatus JxGetCountryFromIP() override;
  PelmStatus JxGetIPInfo() override;
  PelmStatus JxStartGameStatus(PelmText status) override;
  PelmStatus JxEndGameStatus(PelmText status, std::int32_t succ, std::int32_t errorCode) override;
  PelmStatus JxSetPushTag(PelmText tag) override;
  PelmStatus JxDeletePushTag(PelmText tag) override;
  PelmStatus JxSetPushAccount(PelmText account) override;
  PelmStatus JxDeletePushAccount(PelmText account) override;
  PelmStatus JxUnregisterPush() override;
  PelmStatus JxClearLocalNotifications() override;
  PelmStatus JxFennicLog(eFennicLogLevel level, PelmText log) override;
  PelmStatus JxCloseCrashReport() override;
  PelmStatus JxOpenFullScreenWebViewWithJson(PelmText jsonStr) override;
  PelmStatus JxReportSolvane(PelmText serialNumber) override;
  PelmResult<std::int32_t> JxOpenEmbeddedWebView(PelmText url) override;
  // data is a text and lens a separate number that AndroidConnector passes on as given, so the
  // caller must keep the two in step.
  PelmResult<std::int32_t> JxOpenEmbeddedWebViews(PelmText charset, PelmText data, std::int32_t lens) override;
  PelmResult<std::int32_t> JxCloseEmbeddedWebView() override;
  PelmStatus JxCallToEmbeddedWebView(PelmText embeddedParams) override;
  PelmResult<bool> JxSetEmbeddedWebViewBackground(PelmBytes imageData, std::int32_t lens) override;
  PelmStatus JxReportException(eExceptionType exception_type, PelmText exception_name, PelmText exception_msg,
                               PelmText exception_stack, const TextMap& ext_info) override;
  PelmStatus JxLogPlatformSDKVersion() override;
  PelmStatus JxLaunchKavoMiniApp(PelmText miniAppID, PelmText miniPath, eMiniProgramType type) override;
  PelmStatus JxSendToKavoWithMiniApp(eKavoScene scene, PelmText title, PelmText desc, PelmText url,
                                     const ImageParams& imageParams, PelmText miniProgramAppid,
                                     PelmText miniProgramPath, eMiniProgramType type) override;
  PelmStatus JxSendToKavoWithVideo(PelmText summary, const VideoParams& videoParams, PelmText extraScene,
                                   PelmText messageExt) override;
  PelmStatus JxSetCouldCollectSensitiveInfo(bool couldCollect) override;
  PelmStatus JxSetCollectSensitiveInfo(PelmText jsonInfo) override;
  PelmStatus JxSetSensitiveInfo(PelmText jsonInfo) override;
  PelmStatus JxOpenGameDataAuthCenter(PelmText openUrl, ePELM_SCREENDIR screendir, bool fullScreen,
                                      PelmText algorithm) override;
  PelmStatus JxOpenDeleteAccountUrl(ePELM_SCREENDIR screenDir, bool isFullScreen, PelmText algorithm) override;
  PelmStatus JxAddCardToYqCardPackage(PelmText cardId, PelmText timestamp, PelmText sign) override;
  PelmStatus JxSendToOrlumeWithPhotoPath(eOrvaneScene scene, PelmText mediaTagName, PelmText imgPath,
                                         PelmText messageExt, PelmText messageAction) override;
  // Shares its name with the form further down that takes bytes; the type of the fifth argument
  // decides which one is called. The entry for this form answers with a flag, which a PelmStatus
  // cannot carry.
  PelmStatus JxSendToKavo(eKavoScene scene, PelmText title, PelmText desc, PelmText url, PelmText imgurl,
                          std::int32_t imgUrlLen, PelmText messageExt, PelmText gameTag) override;
  PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, PelmText imgFilePath) override;
  // The entry takes one text for the pictures, so the whole list is put into a single text before
  // crossing.
  PelmStatus JxSendToKavoWithRichPhoto(PelmText summary, const std::vector<ImageParams>& imgParamsList,
                                       PelmText extraScene, PelmText messageExt) override;
  PelmResult<bool> JxCheckApiSupport(eApiName apiName) override;
  PelmStatus JxStartSaveUpdate(bool isUseTarvo) override;
  PelmStatus JxCheckNeedUpdate() override;
  // A number and not a flag, so compare it with the values the SDK defines instead of testing it
  // as true or false.
  PelmResult<std::int32_t> JxCheckTarvoInstalled() override;
  // The type of the message record selects the overload, and this is the one with an entry behind
  // it. The result is 64 bits wide; storing it in an int could cut it short.
  PelmResult<std::int64_t> JxAddLocalNotification(const LocalMessageAndroid& localMessage) override;
  // The Kavo entries of AndroidConnector take pictures as text only, so bytes have no way across
  // on this platform. The same goes for the photo form below.
  PelmStatus JxSendToKavo(eKavoScene scene, PelmText title, PelmText desc, PelmText url, PelmBytes imgData,
                          std::int32_t imgDataLen, PelmText messageExt, PelmText gameTag) override;
  PelmStatus JxSendToKavoWithPhoto(eKavoScene scene, PelmBytes imgData, std::int32_t imgDataLen) override;
  PelmResult<std::int32_t> JxGetPaytokenValidTime() override;
  // Takes the iOS record, for which AndroidConnector has no entry; the same is true of the two
  // operations that follow it.
  PelmResult<std::int64_t> JxAddLocalNotification(const LocalMessageIOS& localMessage) override;
  PelmResult<std::int64_t> JxAddLocalNotificationAtFront(const LocalMessageIOS& localMessage) override;
  PelmStatus JxClearLocalNotification(const LocalMessageIOS& localMessage) override;
  PelmStatus JxOpenPELMLog(bool enabled) override;
  // Guest ids have no entry in AndroidConnector, neither for reading nor for resetting.
  PelmResult<std::optional<std::string>> JxGetGuestID() override;
  PelmStatus JxResetGuestID() override;

  // Reports a line with the login's open id to the SDK's platform-side data report; no caller in the game.
  // Failures are logged.
  void reportData(const std::string& message);
  // The texts as a platform-side map; none for none (or when the map cannot be made, which is logged).
  static std::unique_ptr<engine::AndroidJavaObject> dicToMap(const TextMap* dic);
};

}  // namespace Pelm
