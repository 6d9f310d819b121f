// The exported C functions of the desktop stand-in of "PelmAdapter". Each notes what it was asked (developer
// builds), does the little a desktop can, and answers asynchronous work through the game's callback from the
// stand-in's own thread. Nothing is thrown across the boundary.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "platform/sdk/adapter/StandInAdapter.h"
#include "platform/sdk/native/PelmAdapterAbi.h"
#include "platform/sdk/native/PelmAdapterControl.h"

using PelmAbi::pelm_bool;
using PelmStandIn::Adapter;
using PelmStandIn::Copy;
using PelmStandIn::kChat;
using PelmStandIn::kMessenger;

namespace {

// Runs the body and turns anything thrown into R(): 0 for int32_t, null for char*. A caller cannot
// tell that from a body that returned the same value. With R void, both the cast and R() are valid
// return expressions, so one template serves all the exports.
template <class R, class Work>
R Guarded(Work&& work) noexcept {
  try {
    return static_cast<R>(work());
  } catch (...) {
    return R();
  }
}

// One call as the journal keeps it: texts as given (null stays null), bytes by whether they came and their
// count, never their content.
class Call {
 public:
#ifdef BRISEL_DEVELOPER
  // Arguments are appended to "args" later, so an entry without any still has an empty array.
  explicit Call(const char* entry) : _call{{"entry", entry}, {"args", boost::json::array()}} {}
  // The exports use Call as a temporary, which ends at its semicolon; the entry is therefore
  // journaled before the adapter does its work on the next line. Held in a named variable it would
  // be recorded after that work. The catch is needed because an exception leaving a destructor
  // ends the process.
  ~Call() {
    try {
      Adapter::Get().Journal(std::move(_call));
    } catch (...) {
      // Out of memory: the call goes unrecorded.
    }
  }
  Call& Int(std::int64_t value) { return Add(value); }
  // The null test comes first because a JSON string cannot be built from a null pointer.
  Call& Text(const char* text) { return text != nullptr ? Add(text) : Add(nullptr); }
  // An image of 512 bytes is kept as {"bytes":true,"count":512}.
  Call& Bytes(const std::uint8_t* data, std::int32_t count) {
    return Add(boost::json::object{{"bytes", data != nullptr}, {"count", count}});
  }
  // The argument crossed but is not kept, not even here.
  Call& Withheld() { return Add("withheld"); }

 private:
  // Returning *this lets the calls be chained, and the order of the chain is the order of "args"
  // in the journal.
  Call& Add(boost::json::value value) {
    _call["args"].as_array().push_back(std::move(value));
    return *this;
  }
  boost::json::object _call;
#else
  // Same interface with empty bodies, so the exports need no conditional code of their own.
  explicit Call(const char*) {}
  Call& Int(std::int64_t) { return *this; }
  Call& Text(const char*) { return *this; }
  Call& Bytes(const std::uint8_t*, std::int32_t) { return *this; }
  Call& Withheld() { return *this; }
#endif
};

// The error_code overload reports a missing or unreadable file as false instead of throwing. A
// directory gives false too.
bool PictureFileExists(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Atomic, so calls from several threads get different numbers. Counting starts at 1, which leaves
// 0 to Guarded's fallback.
std::int64_t NextNotificationId() {
  static std::atomic<std::int64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

// A null callback is accepted: the delivery thread then takes messages off the queue and drops
// them.
void PelmAbi::setBridge(PelmBridgeCallback callback) {
  return Guarded<void>([&] {
    Call("setBridge");
    Adapter::Get().SetBridge(callback);
  });
}

// Returns before the outcome is known; success and failure both arrive later as OnLoginNotify.
void PelmAbi::Login(int32_t platform) {
  return Guarded<void>([&] {
    Call("Login").Int(platform);
    Adapter::Get().Login(platform, false);
  });
}

// Neither argument affects the answer, which is the stored login or flag 3001 without one.
void PelmAbi::ChannelPermissionAuth(int32_t platform, const char* permissions) {
  return Guarded<void>([&] {
    Call("ChannelPermissionAuth").Int(platform).Text(permissions);
    Adapter::Get().AnswerWithLogin("OnChannelPermissionAuthNotify");
  });
}

// The overtime is recorded but sets no timer. The 0 says nothing about the login, whose outcome
// comes through OnLoginNotify as it does for Login.
int32_t PelmAbi::LoginOpt(int32_t platform, int32_t overtime) {
  return Guarded<int32_t>([&] {
    Call("LoginOpt").Int(platform).Int(overtime);
    Adapter::Get().Login(platform, false);
    return 0;
  });
}

// Passing true skips the check for an installed app, so platform 1 can log in here while Login
// would answer 2000.
void PelmAbi::QrCodeLogin(int32_t platform) {
  return Guarded<void>([&] {
    Call("QrCodeLogin").Int(platform);
    Adapter::Get().Login(platform, true);
  });
}

// The caller owns the returned text and frees it. It is the same record the login notification
// carried, minus PelmMethod, and null without a login.
char* PelmAbi::GetLoginRecord() {
  return Guarded<char*>([&] {
    Call("GetLoginRecord");
    return Adapter::Get().LoginRecordText();
  });
}

// Sends the stored login again under the method name of a fresh one, so the game handles both
// alike. Tokens are not renewed.
void PelmAbi::LoginWithLocalInfo() {
  return Guarded<void>([&] {
    Call("LoginWithLocalInfo");
    Adapter::Get().AnswerWithLogin("OnLoginNotify");
  });
}

// Gives 1 even when no account was logged in, and no notification follows.
pelm_bool PelmAbi::Logout() {
  return Guarded<pelm_bool>([&] {
    Call("Logout");
    return Adapter::Get().Logout() ? 1 : 0;
  });
}

// Any non-zero isSwitch counts as yes. The return value is the configured switchUserResult, 1 by
// default; the new login, if there is one, arrives as OnLoginNotify.
pelm_bool PelmAbi::SwitchUser(pelm_bool isSwitch) {
  return Guarded<pelm_bool>([&] {
    Call("SwitchUser").Int(isSwitch);
    return Adapter::Get().SwitchUser(isSwitch != 0);
  });
}

// Has no effect on later logins: their records are the same whatever was set here.
void PelmAbi::SetPermission(int32_t permissions) {
  return Guarded<void>([&] { Call("SetPermission").Int(permissions); });
}

// A fixed 0, not worked out from the expiration times in the stored login's tokens.
int32_t PelmAbi::GetPaytokenValidTime() {
  return Guarded<int32_t>([&] {
    Call("GetPaytokenValidTime");
    return 0;
  });
}

// The stored login keeps its tokens; only another login or an account switch draws new ones.
void PelmAbi::RefreshYqToken() {
  return Guarded<void>([&] { Call("RefreshYqToken"); });
}

// The record holds a person's name and identity number, so the journal gets "withheld" in its
// place, even when it is null. Keep it that way when changing the recording.
void PelmAbi::RealNameAuth(const char* authInfo) {
  return Guarded<void>([&] {
    Call("RealNameAuth").Withheld();
    Adapter::Get().RealNameAuth(authInfo);
  });
}

// This query and the three after it return 0 and queue no answer, so a caller must not wait for a
// notification.
pelm_bool PelmAbi::QueryKavoMyInfo() {
  return Guarded<pelm_bool>([&] {
    Call("QueryKavoMyInfo");
    return 0;
  });
}

pelm_bool PelmAbi::QueryKavoGameFriendsInfo() {
  return Guarded<pelm_bool>([&] {
    Call("QueryKavoGameFriendsInfo");
    return 0;
  });
}

pelm_bool PelmAbi::QueryYqMyInfo() {
  return Guarded<pelm_bool>([&] {
    Call("QueryYqMyInfo");
    return 0;
  });
}

pelm_bool PelmAbi::QueryYqGameFriendsInfo() {
  return Guarded<pelm_bool>([&] {
    Call("QueryYqGameFriendsInfo");
    return 0;
  });
}

// Without a return value or a queued answer, the journal entry is the only trace of this query.
void PelmAbi::QueryUnionID() {
  return Guarded<void>([&] { Call("QueryUnionID"); });
}

// Sends nothing and reports no share outcome, unlike the SendToKavo calls below.
void PelmAbi::AddGameFriendToKavo(const char* fopenid, const char* desc, const char* message) {
  return Guarded<void>([&] { Call("AddGameFriendToKavo").Text(fopenid).Text(desc).Text(message); });
}

// The 1 means the request was taken, not that the share worked. With the messenger not installed
// it still returns 1, and OnShareNotify then carries 1004.
pelm_bool PelmAbi::SendToKavo(int32_t scene, const char* title, const char* desc, const char* url, const char* imgurl,
                              int32_t imgUrlLen, const char* messageExt, const char* gameTag) {
  return Guarded<pelm_bool>([&] {
    Call("SendToKavo")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(url)
        .Text(imgurl)
        .Int(imgUrlLen)
        .Text(messageExt)
        .Text(gameTag);
    // Share's content argument defaults to true, so a null or empty imgurl does not change the
    // outcome.
    Adapter::Get().Share(kMessenger);
    return 1;
  });
}

// The JSON is recorded as text and never parsed, so malformed input gives the same outcome as
// valid input.
void PelmAbi::SendToKavoWithCommonShare(const char* serviceID, const char* extraJson) {
  return Guarded<void>([&] {
    Call("SendToKavoWithCommonShare").Text(serviceID).Text(extraJson);
    Adapter::Get().Share(kMessenger);
  });
}

// The outcome depends on the installed list and shareFlag alone; none of the URLs is opened or
// checked.
void PelmAbi::SendToKavoWithMusic(int32_t scene, const char* title, const char* desc, const char* musicUrl,
                                  const char* musicDataUrl, const char* imgUrl) {
  return Guarded<void>([&] {
    Call("SendToKavoWithMusic").Int(scene).Text(title).Text(desc).Text(musicUrl).Text(musicDataUrl).Text(imgUrl);
    Adapter::Get().Share(kMessenger);
  });
}

// The friend's id is recorded but not compared with any account, so an unknown id succeeds like
// any other.
pelm_bool PelmAbi::SendToKavoGameFriend(int32_t act, const char* fopenid, const char* title, const char* summary,
                                        const char* targetUrl, const char* imgUrl, const char* previewText,
                                        const char* gameTag, const char* pelmExtInfo) {
  return Guarded<pelm_bool>([&] {
    Call("SendToKavoGameFriend")
        .Int(act)
        .Text(fopenid)
        .Text(title)
        .Text(summary)
        .Text(targetUrl)
        .Text(imgUrl)
        .Text(previewText)
        .Text(gameTag)
        .Text(pelmExtInfo);
    Adapter::Get().Share(kMessenger);
    return 1;
  });
}

// Here the picture is required: with the messenger installed, a path that names no regular file
// answers 1010.
void PelmAbi::SendToKavoWithPhoto(int32_t scene, const char* imgPath) {
  return Guarded<void>([&] {
    Call("SendToKavoWithPhoto").Int(scene).Text(imgPath);
    // The file is looked up before Share takes the adapter's lock, so a slow disk does not hold up
    // other calls.
    Adapter::Get().Share(kMessenger, PictureFileExists(imgPath));
  });
}

// Follows the same picture rule as SendToKavoWithPhoto; the extra texts have no influence on the
// outcome.
void PelmAbi::SendToKavoWithPhotoWithParams(int32_t scene, const char* imgPath, const char* extraScene,
                                            const char* messageExt, const char* gameTag) {
  return Guarded<void>([&] {
    Call("SendToKavoWithPhotoWithParams").Int(scene).Text(imgPath).Text(extraScene).Text(messageExt).Text(gameTag);
    Adapter::Get().Share(kMessenger, PictureFileExists(imgPath));
  });
}

// The path is not looked up here, so a missing file still gives the configured share outcome.
void PelmAbi::SendToKavoWithRichPhoto(const char* summary, const char* imgParamsPath, const char* extraScene,
                                      const char* messageExt) {
  return Guarded<void>([&] {
    Call("SendToKavoWithRichPhoto").Text(summary).Text(imgParamsPath).Text(extraScene).Text(messageExt);
    Adapter::Get().Share(kMessenger);
  });
}

// Recorded in parameter order, with jsonString kept as plain text.
void PelmAbi::SendToKavoWithTiller(int32_t scene, const char* title, const char* desc, const char* url,
                                   const char* imgUrl, const char* jsonString, const char* messageExt,
                                   const char* gameTag) {
  return Guarded<void>([&] {
    Call("SendToKavoWithTiller")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(url)
        .Text(imgUrl)
        .Text(jsonString)
        .Text(messageExt)
        .Text(gameTag);
    Adapter::Get().Share(kMessenger);
  });
}

// A null text is recorded as null and still shared, since there is no content check for text.
void PelmAbi::SendToKavoWithText(const char* text, const char* extraScene, const char* messageExt) {
  return Guarded<void>([&] {
    Call("SendToKavoWithText").Text(text).Text(extraScene).Text(messageExt);
    Adapter::Get().Share(kMessenger);
  });
}

// Starts nothing and queues nothing, in contrast to SendToKavoWithMiniApp, which ends in
// OnShareNotify.
void PelmAbi::LaunchKavoMiniApp(const char* miniAppID, const char* miniPath, int32_t type) {
  return Guarded<void>([&] { Call("LaunchKavoMiniApp").Text(miniAppID).Text(miniPath).Int(type); });
}

// imgPath is recorded without a look at the disk; the outcome is the messenger's share outcome.
void PelmAbi::SendToKavoWithMiniApp(int32_t scene, const char* title, const char* desc, const char* url,
                                    const char* imgPath, const char* miniProgramAppid, const char* miniProgramPath,
                                    int32_t type) {
  return Guarded<void>([&] {
    Call("SendToKavoWithMiniApp")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(url)
        .Text(imgPath)
        .Text(miniProgramAppid)
        .Text(miniProgramPath)
        .Int(type);
    Adapter::Get().Share(kMessenger);
  });
}

// The video file is not looked up, so the content check of the photo calls does not apply.
void PelmAbi::SendToKavoWithVideo(const char* summary, const char* videoPath, const char* extraScene,
                                  const char* messageExt) {
  return Guarded<void>([&] {
    Call("SendToKavoWithVideo").Text(summary).Text(videoPath).Text(extraScene).Text(messageExt);
    Adapter::Get().Share(kMessenger);
  });
}

// Picture bytes are required: a null pointer or a count of 0 or less answers -10 when the chat app
// is installed, and 2000 when it is not.
void PelmAbi::ShareToYqGameline(const uint8_t* data, int32_t lens, const char* gameExtra) {
  return Guarded<void>([&] {
    Call("ShareToYqGameline").Bytes(data, lens).Text(gameExtra);
    Adapter::Get().Share(kChat, data != nullptr && lens > 0);
  });
}

// The image is optional here: with null imgData the journal shows "bytes" as false and the share
// goes on as usual.
void PelmAbi::SendToOrlume(const char* title, const char* desc, const char* mediaTagName, const uint8_t* imgData,
                           int32_t imgDataLen, const char* messageExt, const char* userOpenId) {
  return Guarded<void>([&] {
    Call("SendToOrlume")
        .Text(title)
        .Text(desc)
        .Text(mediaTagName)
        .Bytes(imgData, imgDataLen)
        .Text(messageExt)
        .Text(userOpenId);
    Adapter::Get().Share(kChat);
  });
}

// The journal keeps the picture's presence and length between mediaTagName and messageExt, in line
// with the parameters.
void PelmAbi::SendToOrlumeWithUrl(int32_t scene, const char* title, const char* desc, const char* url,
                                  const char* mediaTagName, const uint8_t* imgData, int32_t imgDataLen,
                                  const char* messageExt, const char* userOpenId) {
  return Guarded<void>([&] {
    Call("SendToOrlumeWithUrl")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(url)
        .Text(mediaTagName)
        .Bytes(imgData, imgDataLen)
        .Text(messageExt)
        .Text(userOpenId);
    Adapter::Get().Share(kChat);
  });
}

// isVideo and videoDuration are recorded as numbers and not checked against each other, so a
// duration with isVideo 0 is accepted.
void PelmAbi::SendToYqNativeGamePage(int32_t scene, const char* title, const char* desc, const char* mediaTagName,
                                     const uint8_t* thumbImgData, int32_t thumbImgDataLen, pelm_bool isVideo,
                                     int32_t videoDuration, const char* shareData, const char* messageExt,
                                     const char* messageAction, const char* userOpenId) {
  return Guarded<void>([&] {
    Call("SendToYqNativeGamePage")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(mediaTagName)
        .Bytes(thumbImgData, thumbImgDataLen)
        .Int(isVideo)
        .Int(videoDuration)
        .Text(shareData)
        .Text(messageExt)
        .Text(messageAction)
        .Text(userOpenId);
    Adapter::Get().Share(kChat);
  });
}

// The photo is the content of this share, so it needs a non-null pointer and a positive count, as
// ShareToYqGameline does.
void PelmAbi::SendToOrlumeWithPhoto(int32_t scene, const char* mediaTagName, const uint8_t* imgData, int32_t imgDataLen,
                                    const char* messageExt, const char* messageAction) {
  return Guarded<void>([&] {
    Call("SendToOrlumeWithPhoto")
        .Int(scene)
        .Text(mediaTagName)
        .Bytes(imgData, imgDataLen)
        .Text(messageExt)
        .Text(messageAction);
    Adapter::Get().Share(kChat, imgData != nullptr && imgDataLen > 0);
  });
}

// The path counterpart of SendToOrlumeWithPhoto: the file has to exist, but it is not opened, so
// its size and format play no part.
void PelmAbi::SendToOrlumeWithPhotoPath(int32_t scene, const char* mediaTagName, const char* imgPath,
                                        const char* messageExt, const char* messageAction) {
  return Guarded<void>([&] {
    Call("SendToOrlumeWithPhotoPath").Int(scene).Text(mediaTagName).Text(imgPath).Text(messageExt).Text(messageAction);
    Adapter::Get().Share(kChat, PictureFileExists(imgPath));
  });
}

// The image bytes are only an extra to the music, so missing ones do not fail the share.
void PelmAbi::SendToOrlumeWithMusic(int32_t scene, const char* title, const char* desc, const char* musicUrl,
                                    const char* musicDataUrl, const char* mediaTagName, const uint8_t* imgData,
                                    int32_t imgDataLen, const char* messageExt, const char* messageAction) {
  return Guarded<void>([&] {
    Call("SendToOrlumeWithMusic")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(musicUrl)
        .Text(musicDataUrl)
        .Text(mediaTagName)
        .Bytes(imgData, imgDataLen)
        .Text(messageExt)
        .Text(messageAction);
    Adapter::Get().Share(kChat);
  });
}

// Returns 1 before the share is judged; the game learns the real outcome from OnShareNotify for
// platform 1.
pelm_bool PelmAbi::SendToYqGameFriend(const char* fOpenId, const char* title, const char* desc, const char* mediaId,
                                      const char* messageExt, const char* mediaTagName, const char* pelmExtInfo) {
  return Guarded<pelm_bool>([&] {
    Call("SendToYqGameFriend")
        .Text(fOpenId)
        .Text(title)
        .Text(desc)
        .Text(mediaId)
        .Text(messageExt)
        .Text(mediaTagName)
        .Text(pelmExtInfo);
    Adapter::Get().Share(kChat);
    return 1;
  });
}

// pTypeInfo and pButtonInfo are recorded as they come, without being parsed. The 1 is fixed and
// the outcome follows by notification.
pelm_bool PelmAbi::SendMessageToOrvaneGameCenter(const char* fOpenid, const char* title, const char* content,
                                                 const char* pTypeInfo, const char* pButtonInfo,
                                                 const char* pelmExtInfo) {
  return Guarded<pelm_bool>([&] {
    Call("SendMessageToOrvaneGameCenter")
        .Text(fOpenid)
        .Text(title)
        .Text(content)
        .Text(pTypeInfo)
        .Text(pButtonInfo)
        .Text(pelmExtInfo);
    Adapter::Get().Share(kChat);
    return 1;
  });
}

// messageAction is recorded before messageExt, matching this function's parameter order, which is
// the reverse of SendToOrlumeWithPhoto.
void PelmAbi::SendToOrlumeWithVideo(int32_t scene, const char* title, const char* desc, const char* videoPath,
                                    const char* mediaTagName, const char* messageAction, const char* messageExt) {
  return Guarded<void>([&] {
    Call("SendToOrlumeWithVideo")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Text(videoPath)
        .Text(mediaTagName)
        .Text(messageAction)
        .Text(messageExt);
    Adapter::Get().Share(kChat);
  });
}

// imagePath is not looked up, so this photo share succeeds by default even when no such file
// exists.
void PelmAbi::SendToYqStateWithPhoto(const char* stateId, const char* stateTitle, const char* imagePath,
                                     const char* jumpUrl) {
  return Guarded<void>([&] {
    Call("SendToYqStateWithPhoto").Text(stateId).Text(stateTitle).Text(imagePath).Text(jumpUrl);
    Adapter::Get().Share(kChat);
  });
}

// The mini app's name, path and type are recorded and nothing is opened.
void PelmAbi::SendToYqStateWithPhotoOpenMiniApp(const char* stateId, const char* stateTitle, const char* imagePath,
                                                const char* userName, const char* path, int32_t type) {
  return Guarded<void>([&] {
    Call("SendToYqStateWithPhotoOpenMiniApp")
        .Text(stateId)
        .Text(stateTitle)
        .Text(imagePath)
        .Text(userName)
        .Text(path)
        .Int(type);
    Adapter::Get().Share(kChat);
  });
}

// Ends in OnShareNotify like the other chat shares, whatever videoPath names.
void PelmAbi::SendToYqChannelShareVideo(const char* videoPath, const char* messageExt) {
  return Guarded<void>([&] {
    Call("SendToYqChannelShareVideo").Text(videoPath).Text(messageExt);
    Adapter::Get().Share(kChat);
  });
}

// Does not go through Share, so no OnShareNotify follows this call.
void PelmAbi::SendToYqChannelStartLive(const char* channelLiveJson, const char* messageExt) {
  return Guarded<void>([&] { Call("SendToYqChannelStartLive").Text(channelLiveJson).Text(messageExt); });
}

// The thumbnail is optional, and withShareTicket is kept as a number rather than a JSON boolean.
void PelmAbi::SendToYqWithMiniApp(int32_t scene, const char* title, const char* desc, const uint8_t* thumbImgData,
                                  int32_t thumbImgDataLen, const char* webpageUrl, const char* userName,
                                  const char* path, pelm_bool withShareTicket, const char* messageExt,
                                  const char* messageAction, const char* mediaTagName, int32_t type,
                                  const char* userOpenId) {
  return Guarded<void>([&] {
    Call("SendToYqWithMiniApp")
        .Int(scene)
        .Text(title)
        .Text(desc)
        .Bytes(thumbImgData, thumbImgDataLen)
        .Text(webpageUrl)
        .Text(userName)
        .Text(path)
        .Int(withShareTicket)
        .Text(messageExt)
        .Text(messageAction)
        .Text(mediaTagName)
        .Int(type)
        .Text(userOpenId);
    Adapter::Get().Share(kChat);
  });
}

// Only noted; nothing is launched and no answer is queued.
void PelmAbi::LaunchMiniApp(const char* userName, const char* path, int32_t type) {
  return Guarded<void>([&] { Call("LaunchMiniApp").Text(userName).Text(path).Int(type); });
}

// vec is a single text and is recorded as one argument, not split into parts.
void PelmAbi::JxSendToYqGameLive(int32_t scene, const char* title, const char* desc, const char* messageExt,
                                 const char* vec) {
  return Guarded<void>([&] {
    Call("JxSendToYqGameLive").Int(scene).Text(title).Text(desc).Text(messageExt).Text(vec);
    Adapter::Get().Share(kChat);
  });
}

// No view opens and no answer is queued, even though the name resembles the sharing calls.
void PelmAbi::SendToYqWithOpenBusinessView(const char* businessType, const char* query, const char* extInfo,
                                           const char* extData) {
  return Guarded<void>(
      [&] { Call("SendToYqWithOpenBusinessView").Text(businessType).Text(query).Text(extInfo).Text(extData); });
}

// The link is recorded and not followed.
void PelmAbi::OpenOrlumeDeeplink(const char* link) {
  return Guarded<void>([&] { Call("OpenOrlumeDeeplink").Text(link); });
}

// Neither the timestamp nor the signature is verified, so the call looks the same to the game for
// any values.
void PelmAbi::AddCardToYqCardPackage(const char* cardId, const char* timestamp, const char* sign) {
  return Guarded<void>([&] { Call("AddCardToYqCardPackage").Text(cardId).Text(timestamp).Text(sign); });
}

// Returns 0 for every group and type, and no notification brings a status later.
pelm_bool PelmAbi::QueryYqGroupStatus(const char* unionid, int32_t type) {
  return Guarded<pelm_bool>([&] {
    Call("QueryYqGroupStatus").Text(unionid).Int(type);
    return 0;
  });
}

// No group bindings are kept, so there is nothing to undo and the result is a fixed 0.
pelm_bool PelmAbi::UnbindOrlumeGroup(const char* unionid) {
  return Guarded<pelm_bool>([&] {
    Call("UnbindOrlumeGroup").Text(unionid);
    return 0;
  });
}

// PELM_GUILD_TEXTS supplies the parameters, and the body uses them by name; renaming one in the
// macro breaks each function that takes it. The fourteen texts are recorded in the order written
// here. No group is created and no answer is queued.
void PelmAbi::CreateKavoGroupV2(PELM_GUILD_TEXTS) {
  return Guarded<void>([&] {
    Call("CreateKavoGroupV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId);
  });
}

// groupId follows the fourteen shared texts, so it is the entry at index 14 of "args".
void PelmAbi::JoinKavoGroupV2(PELM_GUILD_TEXTS, const char* groupId) {
  return Guarded<void>([&] {
    Call("JoinKavoGroupV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId)
        .Text(groupId);
  });
}

// Leaves the same fourteen arguments as CreateKavoGroupV2; only "entry" tells the two apart in the
// journal.
void PelmAbi::UnbindKavoGroupV2(PELM_GUILD_TEXTS) {
  return Guarded<void>([&] {
    Call("UnbindKavoGroupV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId);
  });
}

// Takes three texts of its own instead of the shared guild list, and returns nothing where
// UnbindOrlumeGroup returns 0.
void PelmAbi::JxUnbindOrlumeGroup(const char* guildId, const char* guildName, const char* zoneId) {
  return Guarded<void>([&] { Call("JxUnbindOrlumeGroup").Text(guildId).Text(guildName).Text(zoneId); });
}

// The query gets no answer, so a caller that waits for group details needs its own timeout.
void PelmAbi::QueryKavoGroupInfoV2(const char* groupId) {
  return Guarded<void>([&] { Call("QueryKavoGroupInfoV2").Text(groupId); });
}

// The two texts after the macro's list land at index 14 (groupId) and 15 (groupName) of "args".
void PelmAbi::BindExistKavoGroupV2(PELM_GUILD_TEXTS, const char* groupId, const char* groupName) {
  return Guarded<void>([&] {
    Call("BindExistKavoGroupV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId)
        .Text(groupId)
        .Text(groupName);
  });
}

// Despite its name it hands nothing back: there is no return value and no queued answer.
void PelmAbi::GetKavoGroupCodeV2(PELM_GUILD_TEXTS) {
  return Guarded<void>([&] {
    Call("GetKavoGroupCodeV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId);
  });
}

// type is a number here, while the type in the shared guild texts is a string; tests that read the
// journal must expect both forms.
void PelmAbi::QueryBindGuildV2(const char* groupId, int32_t type) {
  return Guarded<void>([&] { Call("QueryBindGuildV2").Text(groupId).Int(type); });
}

// Takes no arguments and delivers no list, not even an empty one.
void PelmAbi::GetKavoGroupListV2() {
  return Guarded<void>([&] { Call("GetKavoGroupListV2"); });
}

// Reaches no guild leader; it only records the shared guild texts.
void PelmAbi::RemindGuildLeaderV2(PELM_GUILD_TEXTS) {
  return Guarded<void>([&] {
    Call("RemindGuildLeaderV2")
        .Text(guildId)
        .Text(guildName)
        .Text(leaderOpenId)
        .Text(leaderRoleId)
        .Text(leaderZoneId)
        .Text(zoneId)
        .Text(partition)
        .Text(roleId)
        .Text(roleName)
        .Text(userZoneId)
        .Text(userLabel)
        .Text(nickName)
        .Text(type)
        .Text(areaId);
  });
}

// Keeps no group, so a later JoinYqGroup or QueryYqGroupInfo with the same unionid behaves as if
// this call had not been made.
void PelmAbi::CreateYqGroup(const char* unionid, const char* chatRoomName, const char* chatRoomNickName) {
  return Guarded<void>([&] { Call("CreateYqGroup").Text(unionid).Text(chatRoomName).Text(chatRoomNickName); });
}

void PelmAbi::JoinYqGroup(const char* unionid, const char* chatRoomNickName) {
  return Guarded<void>([&] { Call("JoinYqGroup").Text(unionid).Text(chatRoomNickName); });
}

// openIdList is recorded as one text and not split into ids.
void PelmAbi::QueryYqGroupInfo(const char* unionid, const char* openIdList) {
  return Guarded<void>([&] { Call("QueryYqGroupInfo").Text(unionid).Text(openIdList); });
}

// Unlike the other chat sends that call Share, this one produces no OnShareNotify.
void PelmAbi::SendToYqGroup(int32_t msgType, int32_t subType, const char* unionid, const char* title,
                            const char* description, const char* messageExt, const char* mediaTagName,
                            const char* imgUrl, const char* pelmExtInfo) {
  return Guarded<void>([&] {
    Call("SendToYqGroup")
        .Int(msgType)
        .Int(subType)
        .Text(unionid)
        .Text(title)
        .Text(description)
        .Text(messageExt)
        .Text(mediaTagName)
        .Text(imgUrl)
        .Text(pelmExtInfo);
  });
}

// Displays nothing, which fits GetNoticeData, where the notice list is empty for every scene.
void PelmAbi::ShowNotice(const char* scene) {
  return Guarded<void>([&] { Call("ShowNotice").Text(scene); });
}

void PelmAbi::HideScrollNotice() {
  return Guarded<void>([&] { Call("HideScrollNotice"); });
}

// The scene makes no difference. The reply is a valid JSON object with an empty list rather than
// null, so a game that parses it finds no notices. The caller frees it.
char* PelmAbi::GetNoticeData(const char* scene) {
  return Guarded<char*>([&] {
    Call("GetNoticeData").Text(scene);
    return Copy(R"({"_notice_list":[]})");
  });
}

// Opens no browser; the address appears in the journal, where a test can check it.
void PelmAbi::OpenUrl(const char* openUrl, const char* algorithm) {
  return Guarded<void>([&] { Call("OpenUrl").Text(openUrl).Text(algorithm); });
}

void PelmAbi::OpenUrlWithScreenDir(const char* openUrl, int32_t screenDir, const char* algorithm) {
  return Guarded<void>([&] { Call("OpenUrlWithScreenDir").Text(openUrl).Int(screenDir).Text(algorithm); });
}

// The screen direction and the full-screen flag are both kept as numbers, in the order of the
// parameters.
void PelmAbi::OpenUrlWithScreenDirAndFullScreen(const char* openUrl, int32_t screenDir, pelm_bool fullScreen,
                                                const char* algorithm) {
  return Guarded<void>(
      [&] { Call("OpenUrlWithScreenDirAndFullScreen").Text(openUrl).Int(screenDir).Int(fullScreen).Text(algorithm); });
}

// Returns the address unchanged and applies no algorithm. The null test is needed because Copy
// takes a std::string, which must not be built from a null pointer.
char* PelmAbi::GetEncodeUrl(const char* openUrl, const char* algorithm) {
  return Guarded<char*>([&] {
    Call("GetEncodeUrl").Text(openUrl).Text(algorithm);
    return openUrl != nullptr ? Copy(openUrl) : nullptr;
  });
}

// The seven texts and the screen direction are noted, and no page opens.
void PelmAbi::OpenOrbelCenter(const char* gameName, const char* actChannelId, const char* zoneId,
                              const char* platformId, const char* partitionId, const char* roleId, const char* extra,
                              int32_t screenDir) {
  return Guarded<void>([&] {
    Call("OpenOrbelCenter")
        .Text(gameName)
        .Text(actChannelId)
        .Text(zoneId)
        .Text(platformId)
        .Text(partitionId)
        .Text(roleId)
        .Text(extra)
        .Int(screenDir);
  });
}

// The JSON is not parsed, so malformed text passes unnoticed.
void PelmAbi::OpenFullScreenWebViewWithJson(const char* jsonStr) {
  return Guarded<void>([&] { Call("OpenFullScreenWebViewWithJson").Text(jsonStr); });
}

// Returns 0 without showing a page, so the result does not prove that a view is open.
int32_t PelmAbi::OpenEmbeddedWebView(const char* url) {
  return Guarded<int32_t>([&] {
    Call("OpenEmbeddedWebView").Text(url);
    return 0;
  });
}

int32_t PelmAbi::OpenEmbeddedWebViews(const char* charset, const char* data, int32_t lens) {
  return Guarded<int32_t>([&] {
    Call("OpenEmbeddedWebViews").Text(charset).Text(data).Int(lens);
    return 0;
  });
}

// No view is tracked, so closing one that was never opened gives the same 0.
int32_t PelmAbi::CloseEmbeddedWebView() {
  return Guarded<int32_t>([&] {
    Call("CloseEmbeddedWebView");
    return 0;
  });
}

// There is no page to receive the parameters, and no reply is queued.
void PelmAbi::CallToEmbeddedWebView(const char* embeddedParams) {
  return Guarded<void>([&] { Call("CallToEmbeddedWebView").Text(embeddedParams); });
}

// Judges the arguments alone: 1 for a non-null pointer with a positive count, otherwise 0. The
// image is not decoded or kept.
pelm_bool PelmAbi::SetEmbeddedWebViewBackground(const uint8_t* imageData, int32_t lens) {
  return Guarded<pelm_bool>([&] {
    Call("SetEmbeddedWebViewBackground").Bytes(imageData, lens);
    return imageData != nullptr && lens > 0 ? 1 : 0;
  });
}

// Shows no authorisation page, so no consent or refusal comes back.
void PelmAbi::OpenGameDataAuthCenter(const char* openUrl, int32_t screendir, pelm_bool fullScreen,
                                     const char* algorithm) {
  return Guarded<void>(
      [&] { Call("OpenGameDataAuthCenter").Text(openUrl).Int(screendir).Int(fullScreen).Text(algorithm); });
}

// Deletes nothing and leaves the stored login as it is.
void PelmAbi::OpenDeleteAccountUrl(int32_t screenDir, pelm_bool isFullScreen, const char* algorithm) {
  return Guarded<void>([&] { Call("OpenDeleteAccountUrl").Int(screenDir).Int(isFullScreen).Text(algorithm); });
}

// eventList is kept as one text, and isRealTime does not change when or how the event is recorded.
void PelmAbi::ReportEvent(const char* name, const char* eventList, pelm_bool isRealTime) {
  return Guarded<void>([&] { Call("ReportEvent").Text(name).Text(eventList).Int(isRealTime); });
}

// Both switches are noted but not stored, so they do not affect later report calls or
// AskCrashReport.
void PelmAbi::EnableCrashReport(pelm_bool crashReport, pelm_bool usageStatistics) {
  return Guarded<void>([&] { Call("EnableCrashReport").Int(crashReport).Int(usageStatistics); });
}

void PelmAbi::CloseCrashReport() {
  return Guarded<void>([&] { Call("CloseCrashReport"); });
}

// The line reaches neither a file nor the console, whatever its level.
void PelmAbi::FennicLog(int32_t level, const char* log) {
  return Guarded<void>([&] { Call("FennicLog").Int(level).Text(log); });
}

void PelmAbi::ReportEngineData(const char* name, const char* jsonData) {
  return Guarded<void>([&] { Call("ReportEngineData").Text(name).Text(jsonData); });
}

void PelmAbi::ReportSolvane(const char* serialNumber) {
  return Guarded<void>([&] { Call("ReportSolvane").Text(serialNumber); });
}

// Only notes the exception. The questions for extra crash data are not asked in response; they
// come from PelmStandIn_AskCrashReport.
void PelmAbi::ReportException(int32_t exception_type, const char* exception_name, const char* exception_msg,
                              const char* exception_stack, const char* ext_info) {
  return Guarded<void>([&] {
    Call("ReportException")
        .Int(exception_type)
        .Text(exception_name)
        .Text(exception_msg)
        .Text(exception_stack)
        .Text(ext_info);
  });
}

// No status is remembered, so EndGameStatus is accepted without a matching start.
void PelmAbi::StartGameStatus(const char* status) {
  return Guarded<void>([&] { Call("StartGameStatus").Text(status); });
}

void PelmAbi::EndGameStatus(const char* status, int32_t succ, int32_t errorCode) {
  return Guarded<void>([&] { Call("EndGameStatus").Text(status).Int(succ).Int(errorCode); });
}

void PelmAbi::FeedbackWithBody(const char* body) {
  return Guarded<void>([&] { Call("FeedbackWithBody").Text(body); });
}

// Does not turn the journal on or off; that depends on the build alone.
void PelmAbi::OpenPELMLog(pelm_bool enabled) {
  return Guarded<void>([&] { Call("OpenPELMLog").Int(enabled); });
}

void PelmAbi::LogPlatformSDKVersion() {
  return Guarded<void>([&] { Call("LogPlatformSDKVersion"); });
}

// No location is read and no notification follows, so the game gets no list of people.
void PelmAbi::GetNearbyPersonInfo() {
  return Guarded<void>([&] { Call("GetNearbyPersonInfo"); });
}

// Here, and in CleanLocation below, the fixed 0 comes without any notification.
pelm_bool PelmAbi::GetLocationInfo() {
  return Guarded<pelm_bool>([&] {
    Call("GetLocationInfo");
    return 0;
  });
}

pelm_bool PelmAbi::CleanLocation() {
  return Guarded<pelm_bool>([&] {
    Call("CleanLocation");
    return 0;
  });
}

// No network request is made and no country is answered; the same goes for GetIPInfo.
void PelmAbi::GetCountryFromIP() {
  return Guarded<void>([&] { Call("GetCountryFromIP"); });
}

void PelmAbi::GetIPInfo() {
  return Guarded<void>([&] { Call("GetIPInfo"); });
}

// By default 1 for platforms 1 and 2 and 0 for the rest. Platforms 5 and 7 can still log in, since
// Login checks for an app only on the first two.
pelm_bool PelmAbi::IsPlatformInstalled(int32_t platform) {
  return Guarded<pelm_bool>([&] {
    Call("IsPlatformInstalled").Int(platform);
    return Adapter::Get().IsInstalled(platform) ? 1 : 0;
  });
}

// Gives the same version for every installed platform and null for the others, so it agrees with
// IsPlatformInstalled.
char* PelmAbi::GetPlatformAPPVersion(int32_t platform) {
  return Guarded<char*>([&] {
    Call("GetPlatformAPPVersion").Int(platform);
    return Adapter::Get().IsInstalled(platform) ? Copy("1.0.0") : nullptr;
  });
}

// Says yes to any number, including one that matches no known feature.
pelm_bool PelmAbi::CheckApiSupport(int32_t api) {
  return Guarded<pelm_bool>([&] {
    Call("CheckApiSupport").Int(api);
    return 1;
  });
}

// Each call makes a new copy for the caller to free, as the other text getters do.
char* PelmAbi::GetVersion() {
  return Guarded<char*>([&] {
    Call("GetVersion");
    return Copy("PelmAdapter desktop stand-in 1.0");
  });
}

// The same text as the login's "pf", but available before any login.
char* PelmAbi::GetChannelId() {
  return Guarded<char*>([&] {
    Call("GetChannelId");
    return Copy("desktop");
  });
}

char* PelmAbi::GetRegisterChannelId() {
  return Guarded<char*>([&] {
    Call("GetRegisterChannelId");
    return Copy("desktop");
  });
}

// Read from the stored login, so it is null until an account has logged in and again after Logout.
char* PelmAbi::GetPf() {
  return Guarded<char*>([&] {
    Call("GetPf");
    return Adapter::Get().LoginText("pf");
  });
}

// Each new login draws another key, so a value fetched earlier goes stale after the next login or
// account switch.
char* PelmAbi::GetPfKey() {
  return Guarded<char*>([&] {
    Call("GetPfKey");
    return Adapter::Get().LoginText("pf_key");
  });
}

// Shows no advert and queues no event, so the game must not wait for one to close.
void PelmAbi::ShowAD(int32_t scene) {
  return Guarded<void>([&] { Call("ShowAD").Int(scene); });
}

void PelmAbi::CloseAD(int32_t scene) {
  return Guarded<void>([&] { Call("CloseAD").Int(scene); });
}

// Here 1 means absent, the reverse of IsPlatformInstalled, so do not unify the two.
int32_t PelmAbi::CheckTarvoInstalled() {
  return Guarded<int32_t>([&] {
    Call("CheckTarvoInstalled");
    return 1;  // not installed
  });
}

// Answers through the queue like a login does, but needs no account. Sizes, status and method are
// 0 and the texts are empty, whatever was configured.
void PelmAbi::CheckNeedUpdate() {
  return Guarded<void>([&] {
    Call("CheckNeedUpdate");
    Adapter::Get().Answer({{"PelmMethod", "OnCheckNeedUpdateInfo"},
                           {"newApkSize", 0},
                           {"newFeature", ""},
                           {"patchSize", 0},
                           {"status", 0},
                           {"updateDownloadUrl", ""},
                           {"updateMethod", 0}});
  });
}

// Downloads nothing and reports no progress.
void PelmAbi::StartSaveUpdate(pelm_bool isUseTarvo) {
  return Guarded<void>([&] { Call("StartSaveUpdate").Int(isUseTarvo); });
}

// Schedules nothing; the ids run 1, 2, 3 and so on for the whole process. PelmStandIn_Reset does
// not restart them, so tests should compare ids rather than expect a fixed one.
int64_t PelmAbi::AddLocalNotification(const char* localMsgJsonStr) {
  return Guarded<int64_t>([&] {
    Call("AddLocalNotification").Text(localMsgJsonStr);
    return NextNotificationId();
  });
}

// The id counter carries on, so an id handed out before is not given again.
void PelmAbi::ClearLocalNotifications() {
  return Guarded<void>([&] { Call("ClearLocalNotifications"); });
}

// Tags are not stored, so deleting one that was never set looks the same to the game.
void PelmAbi::SetPushTag(const char* tag) {
  return Guarded<void>([&] { Call("SetPushTag").Text(tag); });
}

void PelmAbi::DeletePushTag(const char* tag) {
  return Guarded<void>([&] { Call("DeletePushTag").Text(tag); });
}

// The push account is independent of the login; neither call touches the stored record.
void PelmAbi::SetPushAccount(const char* account) {
  return Guarded<void>([&] { Call("SetPushAccount").Text(account); });
}

void PelmAbi::DeletePushAccount(const char* account) {
  return Guarded<void>([&] { Call("DeletePushAccount").Text(account); });
}

void PelmAbi::UnregisterPush() {
  return Guarded<void>([&] { Call("UnregisterPush"); });
}

// The choice is not stored and does not change what later calls record.
void PelmAbi::SetCouldCollectSensitiveInfo(pelm_bool couldCollect) {
  return Guarded<void>([&] { Call("SetCouldCollectSensitiveInfo").Int(couldCollect); });
}

void PelmAbi::SetCollectSensitiveInfo(const char* jsonInfo) {
  return Guarded<void>([&] { Call("SetCollectSensitiveInfo").Text(jsonInfo); });
}

void PelmAbi::SetSensitiveInfo(const char* jsonInfo) {
  return Guarded<void>([&] { Call("SetSensitiveInfo").Text(jsonInfo); });
}

#ifdef BRISEL_DEVELOPER
// The control functions create no Call, so the journal holds only the game's requests and its
// crash replies. The result is 1 when the settings were applied; 0 means the earlier outcomes
// still hold.
int32_t PelmAbi::PelmStandIn_Configure(const char* json) {
  return Guarded<int32_t>([&] { return Adapter::Get().Configure(json) ? 1 : 0; });
}

// Reading does not empty the journal; PelmStandIn_Reset does. The caller frees the text.
char* PelmAbi::PelmStandIn_Journal() {
  return Guarded<char*>([] { return Adapter::Get().JournalText(); });
}

// Gives 1 once all answers are delivered and 0 on timeout. Call it before reading the journal,
// since crash replies are recorded only after the callback returns.
int32_t PelmAbi::PelmStandIn_WaitIdle(int32_t timeoutMs) {
  return Guarded<int32_t>([&] { return Adapter::Get().WaitIdle(timeoutMs) ? 1 : 0; });
}

// May block for up to five seconds while answers are delivered. The registered callback survives,
// so setBridge need not be called again.
void PelmAbi::PelmStandIn_Reset() {
  return Guarded<void>([] { Adapter::Get().Reset(); });
}

// A null id becomes an empty text, because the adapter takes a std::string.
void PelmAbi::PelmStandIn_Wakeup(int32_t platform, const char* openId) {
  return Guarded<void>([&] { Adapter::Get().Wakeup(platform, openId != nullptr ? openId : ""); });
}

// Queues both questions, the message first and then the data. The replies can be read with
// PelmStandIn_Journal after a successful PelmStandIn_WaitIdle.
void PelmAbi::PelmStandIn_AskCrashReport() {
  return Guarded<void>([] { Adapter::Get().AskCrashReport(); });
}
#endif
