/*
 * Declares the adapter library's C entry points, so that decltype of a declaration gives the
 * function type for an address looked up by name. Requests go in as plain parameters, immediate
 * answers come back as results, and later ones arrive as JSON through the callback given to
 * setBridge. Since the lookup knows only a name, a parameter list that differs from the library's
 * goes unnoticed until run time; both sides must change together. AddLocalNotification has the one
 * 64-bit integer result, which an int32_t would cut short.
 */
#pragma once

#include <stdint.h>

// The C functions that the publisher's adapter library "PelmAdapter" exports, by their exact names. The
// game never links against them: it resolves each by name when first called (AdapterLibrary.h) and takes
// its type from here, and the desktop stand-in of the library defines them from here, so both sides agree.
//
// Crossing rules: ints and enumerations are 32-bit; a bool goes in as 1 or 0 and comes back as any 32-bit
// value, non-zero meaning true; a text is a NUL-terminated UTF-8 pointer the library must not keep (null is
// none); bytes are the caller's own array, valid only during the call, with the count as the next
// parameter; a text result is allocated with malloc and released by the caller with free (null is none).
//
// Declared visible, so the library that defines them exports them whatever else it hides.
// clang-format off
#define PELM_ABI_BEGIN _Pragma("GCC visibility push(default)") namespace PelmAbi { extern "C" {
#define PELM_ABI_END } } _Pragma("GCC visibility pop")

// The 14 texts a guild crosses as, in field order.
#define PELM_GUILD_TEXTS                                                                                    \
  const char* guildId, const char* guildName, const char* leaderOpenId, const char* leaderRoleId,           \
  const char* leaderZoneId, const char* zoneId, const char* partition, const char* roleId,                  \
  const char* roleName, const char* userZoneId, const char* userLabel, const char* nickName,                \
  const char* type, const char* areaId
// clang-format on

PELM_ABI_BEGIN

typedef int32_t pelm_bool;

// One JSON message in, kept by the library; the answer out, malloc'd by the game and freed by the library.
typedef char* (*PelmBridgeCallback)(const char* jsonStr);

// Bridge.
void setBridge(PelmBridgeCallback callback);

// Login, account and permissions.
void Login(int32_t platform);
// Permissions travel as a text here but as one integer in SetPermission, so the two arguments are
// not interchangeable.
void ChannelPermissionAuth(int32_t platform, const char* permissions);
int32_t LoginOpt(int32_t platform, int32_t overtime);
void QrCodeLogin(int32_t platform);
// The caller owns the returned text; TakeNativeText copies it, frees it and maps null to none. The
// other char* results below need the same handling.
char* GetLoginRecord(void);
void LoginWithLocalInfo(void);
pelm_bool Logout(void);
// pelm_bool is just another name for int32_t, so the compiler accepts any integer. Pass what
// ToNativeBool gives and read the result with FromNativeBool, not by comparing it with 1: a
// returned 2 is also true.
pelm_bool SwitchUser(pelm_bool isSwitch);
void SetPermission(int32_t permissions);
int32_t GetPaytokenValidTime(void);
void RefreshYqToken(void);
void RealNameAuth(const char* authInfo);
pelm_bool QueryKavoMyInfo(void);
pelm_bool QueryKavoGameFriendsInfo(void);
pelm_bool QueryYqMyInfo(void);
pelm_bool QueryYqGameFriendsInfo(void);
void QueryUnionID(void);
void AddGameFriendToKavo(const char* fopenid, const char* desc, const char* message);

// Messenger shares.
pelm_bool SendToKavo(int32_t scene, const char* title, const char* desc, const char* url, const char* imgurl,
                     int32_t imgUrlLen, const char* messageExt, const char* gameTag);
void SendToKavoWithCommonShare(const char* serviceID, const char* extraJson);
// Five texts in a row: the compiler cannot notice musicUrl and musicDataUrl changing places, so
// check callers against this order.
void SendToKavoWithMusic(int32_t scene, const char* title, const char* desc, const char* musicUrl,
                         const char* musicDataUrl, const char* imgUrl);
// The first integer is `act`, where SendToKavo has `scene`; both are int32_t, so one passed for
// the other still compiles.
pelm_bool SendToKavoGameFriend(int32_t act, const char* fopenid, const char* title, const char* summary,
                               const char* targetUrl, const char* imgUrl, const char* previewText, const char* gameTag,
                               const char* pelmExtInfo);
void SendToKavoWithPhoto(int32_t scene, const char* imgPath);
// Takes the two arguments of SendToKavoWithPhoto and adds three texts. Functions with C linkage
// cannot be overloaded, so each variant needs its own name.
void SendToKavoWithPhotoWithParams(int32_t scene, const char* imgPath, const char* extraScene, const char* messageExt,
                                   const char* gameTag);
void SendToKavoWithRichPhoto(const char* summary, const char* imgParamsPath, const char* extraScene,
                             const char* messageExt);
void SendToKavoWithTiller(int32_t scene, const char* title, const char* desc, const char* url, const char* imgUrl,
                          const char* jsonString, const char* messageExt, const char* gameTag);
void SendToKavoWithText(const char* text, const char* extraScene, const char* messageExt);
void LaunchKavoMiniApp(const char* miniAppID, const char* miniPath, int32_t type);
void SendToKavoWithMiniApp(int32_t scene, const char* title, const char* desc, const char* url, const char* imgPath,
                           const char* miniProgramAppid, const char* miniProgramPath, int32_t type);
void SendToKavoWithVideo(const char* summary, const char* videoPath, const char* extraScene, const char* messageExt);

// Chat-service shares.
void ShareToYqGameline(const uint8_t* data, int32_t lens, const char* gameExtra);
// imgDataLen belongs to the pointer just before it and should come from CrossedByteCount, because
// the library cannot measure the array itself.
void SendToOrlume(const char* title, const char* desc, const char* mediaTagName, const uint8_t* imgData,
                  int32_t imgDataLen, const char* messageExt, const char* userOpenId);
// Compared with SendToOrlume, scene is added in front and url between desc and mediaTagName, so
// the shorter call cannot be extended by appending arguments.
void SendToOrlumeWithUrl(int32_t scene, const char* title, const char* desc, const char* url, const char* mediaTagName,
                         const uint8_t* imgData, int32_t imgDataLen, const char* messageExt, const char* userOpenId);
// Three integers follow the thumbnail pointer: its count, the video flag and the duration. They
// share one type, so only their order tells them apart.
void SendToYqNativeGamePage(int32_t scene, const char* title, const char* desc, const char* mediaTagName,
                            const uint8_t* thumbImgData, int32_t thumbImgDataLen, pelm_bool isVideo,
                            int32_t videoDuration, const char* shareData, const char* messageExt,
                            const char* messageAction, const char* userOpenId);
void SendToOrlumeWithPhoto(int32_t scene, const char* mediaTagName, const uint8_t* imgData, int32_t imgDataLen,
                           const char* messageExt, const char* messageAction);
// Names the picture by path, so no byte count crosses; the other parameters keep the order of
// SendToOrlumeWithPhoto.
void SendToOrlumeWithPhotoPath(int32_t scene, const char* mediaTagName, const char* imgPath, const char* messageExt,
                               const char* messageAction);
void SendToOrlumeWithMusic(int32_t scene, const char* title, const char* desc, const char* musicUrl,
                           const char* musicDataUrl, const char* mediaTagName, const uint8_t* imgData,
                           int32_t imgDataLen, const char* messageExt, const char* messageAction);
// messageExt comes before mediaTagName here, while SendToOrlume has them the other way round.
pelm_bool SendToYqGameFriend(const char* fOpenId, const char* title, const char* desc, const char* mediaId,
                             const char* messageExt, const char* mediaTagName, const char* pelmExtInfo);
pelm_bool SendMessageToOrvaneGameCenter(const char* fOpenid, const char* title, const char* content,
                                        const char* pTypeInfo, const char* pButtonInfo, const char* pelmExtInfo);
// messageAction comes before messageExt, the reverse of SendToOrlumeWithPhoto and
// SendToOrlumeWithMusic. Arguments copied from those calls would compile and arrive swapped.
void SendToOrlumeWithVideo(int32_t scene, const char* title, const char* desc, const char* videoPath,
                           const char* mediaTagName, const char* messageAction, const char* messageExt);
void SendToYqStateWithPhoto(const char* stateId, const char* stateTitle, const char* imagePath, const char* jumpUrl);
// Shares its first three texts with SendToYqStateWithPhoto, then takes userName, path and type in
// place of jumpUrl.
void SendToYqStateWithPhotoOpenMiniApp(const char* stateId, const char* stateTitle, const char* imagePath,
                                       const char* userName, const char* path, int32_t type);
void SendToYqChannelShareVideo(const char* videoPath, const char* messageExt);
void SendToYqChannelStartLive(const char* channelLiveJson, const char* messageExt);
// The thumbnail and its count sit in the middle, before webpageUrl, and mediaTagName comes after
// messageExt and messageAction instead of before them as in SendToYqNativeGamePage.
void SendToYqWithMiniApp(int32_t scene, const char* title, const char* desc, const uint8_t* thumbImgData,
                         int32_t thumbImgDataLen, const char* webpageUrl, const char* userName, const char* path,
                         pelm_bool withShareTicket, const char* messageExt, const char* messageAction,
                         const char* mediaTagName, int32_t type, const char* userOpenId);
void LaunchMiniApp(const char* userName, const char* path, int32_t type);
void JxSendToYqGameLive(int32_t scene, const char* title, const char* desc, const char* messageExt, const char* vec);
void SendToYqWithOpenBusinessView(const char* businessType, const char* query, const char* extInfo,
                                  const char* extData);
void OpenOrlumeDeeplink(const char* link);
void AddCardToYqCardPackage(const char* cardId, const char* timestamp, const char* sign);

// Groups and guilds.
pelm_bool QueryYqGroupStatus(const char* unionid, int32_t type);
pelm_bool UnbindOrlumeGroup(const char* unionid);
void CreateKavoGroupV2(PELM_GUILD_TEXTS);
// groupId is the 15th text, after the macro's 14. The function type catches one text too many or
// too few, but not two that changed places.
void JoinKavoGroupV2(PELM_GUILD_TEXTS, const char* groupId);
void UnbindKavoGroupV2(PELM_GUILD_TEXTS);
// Takes three guild texts instead of the macro's 14: zoneId is third here but sixth in
// PELM_GUILD_TEXTS.
void JxUnbindOrlumeGroup(const char* guildId, const char* guildName, const char* zoneId);
void QueryKavoGroupInfoV2(const char* groupId);
// Sixteen texts cross: the macro's 14, then groupId and groupName.
void BindExistKavoGroupV2(PELM_GUILD_TEXTS, const char* groupId, const char* groupName);
void GetKavoGroupCodeV2(PELM_GUILD_TEXTS);
void QueryBindGuildV2(const char* groupId, int32_t type);
void GetKavoGroupListV2(void);
void RemindGuildLeaderV2(PELM_GUILD_TEXTS);
void CreateYqGroup(const char* unionid, const char* chatRoomName, const char* chatRoomNickName);
void JoinYqGroup(const char* unionid, const char* chatRoomNickName);
void QueryYqGroupInfo(const char* unionid, const char* openIdList);
// Two integers lead, msgType before subType, and the group's unionid is only the third argument,
// unlike in the group calls above, where it comes first.
void SendToYqGroup(int32_t msgType, int32_t subType, const char* unionid, const char* title, const char* description,
                   const char* messageExt, const char* mediaTagName, const char* imgUrl, const char* pelmExtInfo);

// Notices.
void ShowNotice(const char* scene);
void HideScrollNotice(void);
char* GetNoticeData(const char* scene);

// Pages and web views.
void OpenUrl(const char* openUrl, const char* algorithm);
void OpenUrlWithScreenDir(const char* openUrl, int32_t screenDir, const char* algorithm);
// Each longer variant puts its new parameter before algorithm, which stays last: address,
// direction, full screen, algorithm.
void OpenUrlWithScreenDirAndFullScreen(const char* openUrl, int32_t screenDir, pelm_bool fullScreen,
                                       const char* algorithm);
char* GetEncodeUrl(const char* openUrl, const char* algorithm);
// screenDir comes last, after seven texts, not second as in OpenUrlWithScreenDir.
void OpenOrbelCenter(const char* gameName, const char* actChannelId, const char* zoneId, const char* platformId,
                     const char* partitionId, const char* roleId, const char* extra, int32_t screenDir);
void OpenFullScreenWebViewWithJson(const char* jsonStr);
int32_t OpenEmbeddedWebView(const char* url);
// `data` has the type of a text yet comes with its own count in lens, so the two must be kept in
// step when the text changes.
int32_t OpenEmbeddedWebViews(const char* charset, const char* data, int32_t lens);
int32_t CloseEmbeddedWebView(void);
void CallToEmbeddedWebView(const char* embeddedParams);
pelm_bool SetEmbeddedWebViewBackground(const uint8_t* imageData, int32_t lens);
void OpenGameDataAuthCenter(const char* openUrl, int32_t screendir, pelm_bool fullScreen, const char* algorithm);
void OpenDeleteAccountUrl(int32_t screenDir, pelm_bool isFullScreen, const char* algorithm);

// Reports, crash log and status.
void ReportEvent(const char* name, const char* eventList, pelm_bool isRealTime);
void EnableCrashReport(pelm_bool crashReport, pelm_bool usageStatistics);
void CloseCrashReport(void);
void FennicLog(int32_t level, const char* log);
void ReportEngineData(const char* name, const char* jsonData);
void ReportSolvane(const char* serialNumber);
void ReportException(int32_t exception_type, const char* exception_name, const char* exception_msg,
                     const char* exception_stack, const char* ext_info);
void StartGameStatus(const char* status);
// succ is declared as a plain int32_t, not pelm_bool, and errorCode next to it has the same type,
// so swapping them would compile.
void EndGameStatus(const char* status, int32_t succ, int32_t errorCode);
void FeedbackWithBody(const char* body);
void OpenPELMLog(pelm_bool enabled);
void LogPlatformSDKVersion(void);

// Location and IP.
void GetNearbyPersonInfo(void);
pelm_bool GetLocationInfo(void);
pelm_bool CleanLocation(void);
void GetCountryFromIP(void);
void GetIPInfo(void);

// Queries.
pelm_bool IsPlatformInstalled(int32_t platform);
char* GetPlatformAPPVersion(int32_t platform);
pelm_bool CheckApiSupport(int32_t api);
char* GetVersion(void);
char* GetChannelId(void);
char* GetRegisterChannelId(void);
char* GetPf(void);
char* GetPfKey(void);

// Adverts.
void ShowAD(int32_t scene);
void CloseAD(int32_t scene);

// Update and download.
int32_t CheckTarvoInstalled(void);
void CheckNeedUpdate(void);
void StartSaveUpdate(pelm_bool isUseTarvo);

// Local notifications and push.
int64_t AddLocalNotification(const char* localMsgJsonStr);
void ClearLocalNotifications(void);
void SetPushTag(const char* tag);
void DeletePushTag(const char* tag);
void SetPushAccount(const char* account);
void DeletePushAccount(const char* account);
void UnregisterPush(void);

// Sensitive information.
void SetCouldCollectSensitiveInfo(pelm_bool couldCollect);
void SetCollectSensitiveInfo(const char* jsonInfo);
void SetSensitiveInfo(const char* jsonInfo);

// The macros stay defined past this point because PelmAdapterControl.h wraps its own declarations
// in the same pair.
PELM_ABI_END
