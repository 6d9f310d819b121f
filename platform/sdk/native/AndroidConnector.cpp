/*
 * Calls the adapter library's exported functions by name. A wrapper hands its arguments to
 * PELM_ENTRY, which makes an Entry typed from the declaration in PelmAdapterAbi.h; Entry finds the
 * function through AdapterLibrary, converts the arguments with Hold, makes the call and converts
 * the answer with FromNative. The state kept between calls is one slot per entry, holding the
 * function's address. Enums, records and lists must already be numbers and texts when a wrapper is
 * called, and the result keeps "not reached" apart from what the library answered.
 */
#include "platform/sdk/native/AndroidConnector.h"

#include <atomic>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/native/AdapterLibrary.h"
#include "platform/sdk/native/PelmAdapterAbi.h"

namespace Pelm {

namespace {

// Lets an entry's name be a template argument, which a plain string literal cannot be. Two entries
// of the same signature, such as GetPf and GetPfKey, thus become two types with a slot each.
template <std::size_t N>
struct EntryName {
  // N counts the closing zero: "Login" gives N = 6. The array has to be public, as a class used as
  // a template argument may not have private data.
  char text[N]{};
  // Not explicit, so the literal made from the name in PELM_ENTRY converts by itself and N is
  // deduced from it.
  constexpr EntryName(const char (&name)[N]) {
    // The closing zero is copied too, which lets Name.text go to dlsym as it is.
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
};

// What each argument crosses as, held for the length of the call.
template <class T>
struct Plain {
  T value;
  // Returns by value, so the type compared in Entry is T itself and not a reference to it.
  T get() const { return value; }
};

// The overloads of Hold choose by type how an argument crosses. A 64-bit integer would suit this
// one and the bool one equally and so does not compile, which keeps it from being cut short
// unnoticed.
inline Plain<std::int32_t> Hold(std::int32_t value) { return {value}; }
// A flag crosses as a 32-bit integer. Once converted it looks like a number, so the type check in
// Entry cannot tell a flag from a number in the wrong place.
inline Plain<std::int32_t> Hold(bool value) { return {ToNativeBool(value)}; }
// The bytes are not copied here: the library gets the address that PelmBytes holds, which must
// stay valid until the call returns. The address carries no length, so the byte entries pass a
// count as the next argument.
inline Plain<const std::uint8_t*> Hold(const PelmBytes& bytes) { return {bytes.data()}; }
// The library needs the text in its own form, and the returned object holds that copy. It has to
// outlive the call, which is why Entry stores it instead of passing a temporary pointer.
inline NativeTextCopy Hold(const PelmText& text) { return NativeTextCopy(text); }
// Crosses unconverted, so the declaration of setBridge must use exactly this type.
inline Plain<AndroidConnector::BridgeCallback> Hold(AndroidConnector::BridgeCallback callback) { return {callback}; }

// Chooses the conversion by Result, the type the wrapper asks for, because a flag that crosses as
// an integer would not be told from a number by its native type. The asserts then check that the
// entry returns what the chosen conversion expects.
template <class Result, class Native>
Result FromNative(Native value) {
  if constexpr (std::is_same_v<Result, bool>) {
    static_assert(std::is_same_v<Native, PelmAbi::pelm_bool>);
    return FromNativeBool(value);
  } else if constexpr (std::is_same_v<Result, std::optional<std::string>>) {
    // A const char* is refused as well; an entry declared with another return type stops the
    // build.
    static_assert(std::is_same_v<Native, char*>);
    // Handed over once; Entry does not use the pointer again after this.
    return TakeNativeText(value);
  } else {
    // Nothing is widened or narrowed: AddLocalNotification returns 64 bits, so asking for it as
    // std::int32_t fails here instead of losing the upper half.
    static_assert(std::is_same_v<Result, Native>);
    return value;
  }
}

// Left without a definition, so that only function types work. decltype(PelmAbi::name) is such a
// type, and the specialisation below splits it into return and parameter types.
template <class Result, EntryName Name, class Function>
struct Entry;

// One entry point: its function resolved on first use, its arguments crossed, its result taken back.
template <class Result, EntryName Name, class Returned, class... Native>
struct Entry<Result, Name, Returned(Native...)> {
  // Arguments come in by reference and are converted only after the function has been found, so a
  // failed load makes no text copies.
  template <class... Args>
  PelmResult<Result> operator()(const Args&... args) const {
    static_assert(sizeof...(Args) == sizeof...(Native), "the entry takes another number of parameters");
    // Types must match exactly, so a text in the place of a number does not build. Two arguments
    // of the same type in swapped order do pass, which leaves the order in the wrappers to be kept
    // by hand.
    static_assert((std::is_same_v<decltype(Hold(args).get()), Native> && ...),
                  "an argument crosses as another type than the entry takes");
    // Set up once per instantiation, even when several threads arrive together. The reference
    // stays good for the run, because the slots sit in a deque that never moves them.
    static std::atomic<void*>& slot = AdapterLibrary::NewSlot();
    PelmResult<Result> result;
    // Read anew on each call, since a developer build can empty the slots when it changes the
    // library file. Acquire pairs with the release below; once an address is there, no lock is
    // taken.
    void* address = slot.load(std::memory_order_acquire);
    if (address == nullptr) {
      // Two threads may both find the slot empty and come here. Resolve works under the loader's
      // lock and both look up the same symbol, so it does not matter which of them stores last.
      address = AdapterLibrary::Resolve(Name.text, result.failure);
      if (address == nullptr) {
        // A missing library and a missing symbol give the same error; only the failure text
        // differs. The slot stays empty, so the next call searches again.
        result.error = PelmCallError::LoadError;
        // If the library loads but lacks the symbol, a login logs: Login: the library PelmAdapter
        // has no entry point 'Login'.
        PelmUtil::LogError(std::string(Name.text) + ": " + result.failure);
        return result;
      }
      slot.store(address, std::memory_order_release);
    }
    // dlsym gives a bare address, so the signature comes from PelmAdapterAbi.h alone. The build
    // compares arguments with that declaration and not with the library; if the two differ, the
    // behaviour of the call is undefined.
    auto* function = reinterpret_cast<Returned (*)(Native...)>(address);
    // The copies live until the call returns, then are released.
    auto held = std::make_tuple(Hold(args)...);
    if constexpr (std::is_void_v<Returned>) {
      // An entry that returns nothing can only be asked for as void. The reverse holds too:
      // FromNative has no conversion to void, so an entry that answers cannot be wrapped as if it
      // did not.
      static_assert(std::is_void_v<Result>);
      // get() is called on the objects inside the tuple, after they were put in place, so a
      // pointer never refers to a temporary that is already gone.
      std::apply([function](const auto&... value) { function(value.get()...); }, held);
    } else {
      const Returned returned = std::apply([function](const auto&... value) { return function(value.get()...); }, held);
      // Converted while the crossed arguments are still held; they are released only when this
      // function returns.
      result.value = FromNative<Result>(returned);
    }
    // The error keeps its initial state here, as it reports only whether the library was reached.
    // A refusal by the library is in the value.
    return result;
  }
};

// The entry of that name, typed from the library's own declaration.
#define PELM_ENTRY(Result, name) Entry<Result, #name, decltype(PelmAbi::name)>()

}  // namespace

// The macro turns the name into the symbol to look up, so it is spelled as exported, small first
// letter included. The callback must stay callable for the rest of the run, because the library is
// not unloaded and its threads may still call back.
PelmStatus AndroidConnector::setBridge(BridgeCallback callback) { return PELM_ENTRY(void, setBridge)(callback); }

// Like the other void entries, this can report just one kind of failure: the function could not be
// reached. How the login went is not in the status.
PelmStatus AndroidConnector::Login(std::int32_t platform) { return PELM_ENTRY(void, Login)(platform); }

PelmStatus AndroidConnector::ChannelPermissionAuth(std::int32_t platform, PelmText permissions) {
  return PELM_ENTRY(void, ChannelPermissionAuth)(platform, permissions);
}

// The library's number comes back uninterpreted and counts only when the result has no error.
PelmResult<std::int32_t> AndroidConnector::LoginOpt(std::int32_t platform, std::int32_t overtime) {
  return PELM_ENTRY(std::int32_t, LoginOpt)(platform, overtime);
}

PelmStatus AndroidConnector::QrCodeLogin(std::int32_t platform) { return PELM_ENTRY(void, QrCodeLogin)(platform); }

// Gives the text as it was taken from the library, without parsing it. A result without an error
// can still hold no text, or one that is not a valid record, so the reader of the text must deal
// with both.
PelmResult<std::optional<std::string>> AndroidConnector::GetLoginRecord() {
  return PELM_ENTRY(std::optional<std::string>, GetLoginRecord)();
}

PelmStatus AndroidConnector::LoginWithLocalInfo() { return PELM_ENTRY(void, LoginWithLocalInfo)(); }

// The flag is the library's answer only if the error is clear; with a load error it is just what
// PelmResult started with.
PelmResult<bool> AndroidConnector::Logout() { return PELM_ENTRY(bool, Logout)(); }

PelmResult<bool> AndroidConnector::SwitchUser(bool isSwitch) { return PELM_ENTRY(bool, SwitchUser)(isSwitch); }

PelmStatus AndroidConnector::SetPermission(std::int32_t permissions) {
  return PELM_ENTRY(void, SetPermission)(permissions);
}

PelmResult<std::int32_t> AndroidConnector::GetPaytokenValidTime() {
  return PELM_ENTRY(std::int32_t, GetPaytokenValidTime)();
}

PelmStatus AndroidConnector::RefreshYqToken() { return PELM_ENTRY(void, RefreshYqToken)(); }

// The record has been made into one text before it gets here, and its layout is not checked on the
// way.
PelmStatus AndroidConnector::RealNameAuth(PelmText authInfo) { return PELM_ENTRY(void, RealNameAuth)(authInfo); }

PelmResult<bool> AndroidConnector::QueryKavoMyInfo() { return PELM_ENTRY(bool, QueryKavoMyInfo)(); }

PelmResult<bool> AndroidConnector::QueryKavoGameFriendsInfo() { return PELM_ENTRY(bool, QueryKavoGameFriendsInfo)(); }

PelmResult<bool> AndroidConnector::QueryYqMyInfo() { return PELM_ENTRY(bool, QueryYqMyInfo)(); }

PelmResult<bool> AndroidConnector::QueryYqGameFriendsInfo() { return PELM_ENTRY(bool, QueryYqGameFriendsInfo)(); }

PelmStatus AndroidConnector::QueryUnionID() { return PELM_ENTRY(void, QueryUnionID)(); }

PelmStatus AndroidConnector::AddGameFriendToKavo(PelmText fopenid, PelmText desc, PelmText message) {
  return PELM_ENTRY(void, AddGameFriendToKavo)(fopenid, desc, message);
}

// imgUrlLen crosses as the caller gave it, without CrossedByteCount, since imgurl is a text and
// not bytes. The caller keeps number and text in step.
PelmResult<bool> AndroidConnector::SendToKavo(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                              PelmText imgurl, std::int32_t imgUrlLen, PelmText messageExt,
                                              PelmText gameTag) {
  return PELM_ENTRY(bool, SendToKavo)(scene, title, desc, url, imgurl, imgUrlLen, messageExt, gameTag);
}

PelmStatus AndroidConnector::SendToKavoWithCommonShare(PelmText serviceID, PelmText extraJson) {
  return PELM_ENTRY(void, SendToKavoWithCommonShare)(serviceID, extraJson);
}

PelmStatus AndroidConnector::SendToKavoWithMusic(std::int32_t scene, PelmText title, PelmText desc, PelmText musicUrl,
                                                 PelmText musicDataUrl, PelmText imgUrl) {
  return PELM_ENTRY(void, SendToKavoWithMusic)(scene, title, desc, musicUrl, musicDataUrl, imgUrl);
}

// Only act is a number; the eight texts after it would build in another order too. Compare with
// the declaration in PelmAdapterAbi.h before moving one.
PelmResult<bool> AndroidConnector::SendToKavoGameFriend(std::int32_t act, PelmText fopenid, PelmText title,
                                                        PelmText summary, PelmText targetUrl, PelmText imgUrl,
                                                        PelmText previewText, PelmText gameTag, PelmText pelmExtInfo) {
  return PELM_ENTRY(bool, SendToKavoGameFriend)(act, fopenid, title, summary, targetUrl, imgUrl, previewText, gameTag,
                                                pelmExtInfo);
}

PelmStatus AndroidConnector::SendToKavoWithPhoto(std::int32_t scene, PelmText imgPath) {
  return PELM_ENTRY(void, SendToKavoWithPhoto)(scene, imgPath);
}

// Has a name of its own instead of being an overload at the entry: a symbol is looked up by its
// name alone, and decltype of an overloaded name would not build.
PelmStatus AndroidConnector::SendToKavoWithPhotoWithParams(std::int32_t scene, PelmText imgPath, PelmText extraScene,
                                                           PelmText messageExt, PelmText gameTag) {
  return PELM_ENTRY(void, SendToKavoWithPhotoWithParams)(scene, imgPath, extraScene, messageExt, gameTag);
}

// The pictures arrive as the single text imgParamsPath; how several are put into it is settled by
// the caller.
PelmStatus AndroidConnector::SendToKavoWithRichPhoto(PelmText summary, PelmText imgParamsPath, PelmText extraScene,
                                                     PelmText messageExt) {
  return PELM_ENTRY(void, SendToKavoWithRichPhoto)(summary, imgParamsPath, extraScene, messageExt);
}

PelmStatus AndroidConnector::SendToKavoWithTiller(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                                  PelmText imgUrl, PelmText jsonString, PelmText messageExt,
                                                  PelmText gameTag) {
  return PELM_ENTRY(void, SendToKavoWithTiller)(scene, title, desc, url, imgUrl, jsonString, messageExt, gameTag);
}

PelmStatus AndroidConnector::SendToKavoWithText(PelmText text, PelmText extraScene, PelmText messageExt) {
  return PELM_ENTRY(void, SendToKavoWithText)(text, extraScene, messageExt);
}

PelmStatus AndroidConnector::LaunchKavoMiniApp(PelmText miniAppID, PelmText miniPath, std::int32_t type) {
  return PELM_ENTRY(void, LaunchKavoMiniApp)(miniAppID, miniPath, type);
}

// The enums are plain numbers by now, and nothing here checks that scene or type is a known value.
PelmStatus AndroidConnector::SendToKavoWithMiniApp(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                                   PelmText imgPath, PelmText miniProgramAppid,
                                                   PelmText miniProgramPath, std::int32_t type) {
  return PELM_ENTRY(void, SendToKavoWithMiniApp)(scene, title, desc, url, imgPath, miniProgramAppid, miniProgramPath,
                                                 type);
}

PelmStatus AndroidConnector::SendToKavoWithVideo(PelmText summary, PelmText videoPath, PelmText extraScene,
                                                 PelmText messageExt) {
  return PELM_ENTRY(void, SendToKavoWithVideo)(summary, videoPath, extraScene, messageExt);
}

// The count that crosses is what CrossedByteCount makes of the bytes and the stated length. The
// entry name given to it is written by hand, so a wrapper made by copying needs it changed as well
// as the macro's.
PelmStatus AndroidConnector::ShareToYqGameline(PelmBytes data, std::int32_t lens, PelmText gameExtra) {
  return PELM_ENTRY(void, ShareToYqGameline)(data, CrossedByteCount(data, lens, "ShareToYqGameline"), gameExtra);
}

// imgData is used twice, once as the address that crosses and once for the count. Both must name
// the same buffer, or the library gets a length that belongs to other bytes.
PelmStatus AndroidConnector::SendToOrlume(PelmText title, PelmText desc, PelmText mediaTagName, PelmBytes imgData,
                                          std::int32_t imgDataLen, PelmText messageExt, PelmText userOpenId) {
  return PELM_ENTRY(void, SendToOrlume)(title, desc, mediaTagName, imgData,
                                        CrossedByteCount(imgData, imgDataLen, "SendToOrlume"), messageExt, userOpenId);
}

PelmStatus AndroidConnector::SendToOrlumeWithUrl(std::int32_t scene, PelmText title, PelmText desc, PelmText url,
                                                 PelmText mediaTagName, PelmBytes imgData, std::int32_t imgDataLen,
                                                 PelmText messageExt, PelmText userOpenId) {
  return PELM_ENTRY(void, SendToOrlumeWithUrl)(scene, title, desc, url, mediaTagName, imgData,
                                               CrossedByteCount(imgData, imgDataLen, "SendToOrlumeWithUrl"), messageExt,
                                               userOpenId);
}

// The byte count, isVideo and videoDuration follow one another as three 32-bit integers. With the
// last two swapped the call would still build, and a duration of 30 would arrive as the flag.
PelmStatus AndroidConnector::SendToYqNativeGamePage(std::int32_t scene, PelmText title, PelmText desc,
                                                    PelmText mediaTagName, PelmBytes thumbImgData,
                                                    std::int32_t thumbImgDataLen, bool isVideo,
                                                    std::int32_t videoDuration, PelmText shareData, PelmText messageExt,
                                                    PelmText messageAction, PelmText userOpenId) {
  return PELM_ENTRY(void, SendToYqNativeGamePage)(
      scene, title, desc, mediaTagName, thumbImgData,
      CrossedByteCount(thumbImgData, thumbImgDataLen, "SendToYqNativeGamePage"), isVideo, videoDuration, shareData,
      messageExt, messageAction, userOpenId);
}

PelmStatus AndroidConnector::SendToOrlumeWithPhoto(std::int32_t scene, PelmText mediaTagName, PelmBytes imgData,
                                                   std::int32_t imgDataLen, PelmText messageExt,
                                                   PelmText messageAction) {
  return PELM_ENTRY(void, SendToOrlumeWithPhoto)(scene, mediaTagName, imgData,
                                                 CrossedByteCount(imgData, imgDataLen, "SendToOrlumeWithPhoto"),
                                                 messageExt, messageAction);
}

// The picture is named by a path, so a text copy crosses where SendToOrlumeWithPhoto passes an
// address and a count.
PelmStatus AndroidConnector::SendToOrlumeWithPhotoPath(std::int32_t scene, PelmText mediaTagName, PelmText imgPath,
                                                       PelmText messageExt, PelmText messageAction) {
  return PELM_ENTRY(void, SendToOrlumeWithPhotoPath)(scene, mediaTagName, imgPath, messageExt, messageAction);
}

PelmStatus AndroidConnector::SendToOrlumeWithMusic(std::int32_t scene, PelmText title, PelmText desc, PelmText musicUrl,
                                                   PelmText musicDataUrl, PelmText mediaTagName, PelmBytes imgData,
                                                   std::int32_t imgDataLen, PelmText messageExt,
                                                   PelmText messageAction) {
  return PELM_ENTRY(void, SendToOrlumeWithMusic)(scene, title, desc, musicUrl, musicDataUrl, mediaTagName, imgData,
                                                 CrossedByteCount(imgData, imgDataLen, "SendToOrlumeWithMusic"),
                                                 messageExt, messageAction);
}

PelmResult<bool> AndroidConnector::SendToYqGameFriend(PelmText fOpenId, PelmText title, PelmText desc, PelmText mediaId,
                                                      PelmText messageExt, PelmText mediaTagName,
                                                      PelmText pelmExtInfo) {
  return PELM_ENTRY(bool, SendToYqGameFriend)(fOpenId, title, desc, mediaId, messageExt, mediaTagName, pelmExtInfo);
}

// pTypeInfo and pButtonInfo are records already written out as texts. They are neighbours of the
// same type, so the build would not notice them being swapped.
PelmResult<bool> AndroidConnector::SendMessageToOrvaneGameCenter(PelmText fOpenid, PelmText title, PelmText content,
                                                                 PelmText pTypeInfo, PelmText pButtonInfo,
                                                                 PelmText pelmExtInfo) {
  return PELM_ENTRY(bool, SendMessageToOrvaneGameCenter)(fOpenid, title, content, pTypeInfo, pButtonInfo, pelmExtInfo);
}

// messageAction comes before messageExt, while SendToOrlumeWithPhoto and SendToOrlumeWithMusic
// have them the other way round. Both are texts, so only care keeps the order right.
PelmStatus AndroidConnector::SendToOrlumeWithVideo(std::int32_t scene, PelmText title, PelmText desc,
                                                   PelmText videoPath, PelmText mediaTagName, PelmText messageAction,
                                                   PelmText messageExt) {
  return PELM_ENTRY(void, SendToOrlumeWithVideo)(scene, title, desc, videoPath, mediaTagName, messageAction,
                                                 messageExt);
}

PelmStatus AndroidConnector::SendToYqStateWithPhoto(PelmText stateId, PelmText stateTitle, PelmText imagePath,
                                                    PelmText jumpUrl) {
  return PELM_ENTRY(void, SendToYqStateWithPhoto)(stateId, stateTitle, imagePath, jumpUrl);
}

PelmStatus AndroidConnector::SendToYqStateWithPhotoOpenMiniApp(PelmText stateId, PelmText stateTitle,
                                                               PelmText imagePath, PelmText userName, PelmText path,
                                                               std::int32_t type) {
  return PELM_ENTRY(void, SendToYqStateWithPhotoOpenMiniApp)(stateId, stateTitle, imagePath, userName, path, type);
}

PelmStatus AndroidConnector::SendToYqChannelShareVideo(PelmText videoPath, PelmText messageExt) {
  return PELM_ENTRY(void, SendToYqChannelShareVideo)(videoPath, messageExt);
}

PelmStatus AndroidConnector::SendToYqChannelStartLive(PelmText channelLiveJson, PelmText messageExt) {
  return PELM_ENTRY(void, SendToYqChannelStartLive)(channelLiveJson, messageExt);
}

// Of the fourteen arguments the thumbnail takes two, its address and right after it the count.
// withShareTicket becomes a 32-bit integer, the same type as scene and type.
PelmStatus AndroidConnector::SendToYqWithMiniApp(std::int32_t scene, PelmText title, PelmText desc,
                                                 PelmBytes thumbImgData, std::int32_t thumbImgDataLen,
                                                 PelmText webpageUrl, PelmText userName, PelmText path,
                                                 bool withShareTicket, PelmText messageExt, PelmText messageAction,
                                                 PelmText mediaTagName, std::int32_t type, PelmText userOpenId) {
  return PELM_ENTRY(void, SendToYqWithMiniApp)(
      scene, title, desc, thumbImgData, CrossedByteCount(thumbImgData, thumbImgDataLen, "SendToYqWithMiniApp"),
      webpageUrl, userName, path, withShareTicket, messageExt, messageAction, mediaTagName, type, userOpenId);
}

PelmStatus AndroidConnector::LaunchMiniApp(PelmText userName, PelmText path, std::int32_t type) {
  return PELM_ENTRY(void, LaunchMiniApp)(userName, path, type);
}

// The "Jx" is part of the exported symbol and must stay, or another name would be searched for.
// vec is one text, although JxPlatformAndroid takes a map for it.
PelmStatus AndroidConnector::JxSendToYqGameLive(std::int32_t scene, PelmText title, PelmText desc, PelmText messageExt,
                                                PelmText vec) {
  return PELM_ENTRY(void, JxSendToYqGameLive)(scene, title, desc, messageExt, vec);
}

PelmStatus AndroidConnector::SendToYqWithOpenBusinessView(PelmText businessType, PelmText query, PelmText extInfo,
                                                          PelmText extData) {
  return PELM_ENTRY(void, SendToYqWithOpenBusinessView)(businessType, query, extInfo, extData);
}

PelmStatus AndroidConnector::OpenOrlumeDeeplink(PelmText link) { return PELM_ENTRY(void, OpenOrlumeDeeplink)(link); }

PelmStatus AndroidConnector::AddCardToYqCardPackage(PelmText cardId, PelmText timestamp, PelmText sign) {
  return PELM_ENTRY(void, AddCardToYqCardPackage)(cardId, timestamp, sign);
}

// The flag is the entry's immediate answer; JxPlatformAndroid offers the same query as a bare
// PelmStatus, which cannot carry it.
PelmResult<bool> AndroidConnector::QueryYqGroupStatus(PelmText unionid, std::int32_t type) {
  return PELM_ENTRY(bool, QueryYqGroupStatus)(unionid, type);
}

// A different symbol from JxUnbindOrlumeGroup further down: this one takes one text and answers
// with a flag, that one takes three texts and returns nothing.
PelmResult<bool> AndroidConnector::UnbindOrlumeGroup(PelmText unionid) {
  return PELM_ENTRY(bool, UnbindOrlumeGroup)(unionid);
}

// The entry takes the guild as fourteen separate texts, so positions 0 to 13 are spread out in
// order. Position alone ties a text to its meaning: a reordered GuildTexts would still build and
// send the wrong fields. Another field would have to be added by hand in all six wrappers that
// spread a guild.
PelmStatus AndroidConnector::CreateKavoGroupV2(const GuildTexts& guild) {
  return PELM_ENTRY(void, CreateKavoGroupV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                             guild[7], guild[8], guild[9], guild[10], guild[11], guild[12], guild[13]);
}

PelmStatus AndroidConnector::JoinKavoGroupV2(const GuildTexts& guild, PelmText groupId) {
  return PELM_ENTRY(void, JoinKavoGroupV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                           guild[7], guild[8], guild[9], guild[10], guild[11], guild[12], guild[13],
                                           groupId);
}

PelmStatus AndroidConnector::UnbindKavoGroupV2(const GuildTexts& guild) {
  return PELM_ENTRY(void, UnbindKavoGroupV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                             guild[7], guild[8], guild[9], guild[10], guild[11], guild[12], guild[13]);
}

PelmStatus AndroidConnector::JxUnbindOrlumeGroup(PelmText guildId, PelmText guildName, PelmText zoneId) {
  return PELM_ENTRY(void, JxUnbindOrlumeGroup)(guildId, guildName, zoneId);
}

PelmStatus AndroidConnector::QueryKavoGroupInfoV2(PelmText groupId) {
  return PELM_ENTRY(void, QueryKavoGroupInfoV2)(groupId);
}

// Sixteen texts in a row: the guild's fourteen, then groupId, then groupName. The last two would
// build in either order.
PelmStatus AndroidConnector::BindExistKavoGroupV2(const GuildTexts& guild, PelmText groupId, PelmText groupName) {
  return PELM_ENTRY(void, BindExistKavoGroupV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                                guild[7], guild[8], guild[9], guild[10], guild[11], guild[12],
                                                guild[13], groupId, groupName);
}

PelmStatus AndroidConnector::GetKavoGroupCodeV2(const GuildTexts& guild) {
  return PELM_ENTRY(void, GetKavoGroupCodeV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                              guild[7], guild[8], guild[9], guild[10], guild[11], guild[12], guild[13]);
}

PelmStatus AndroidConnector::QueryBindGuildV2(PelmText groupId, std::int32_t type) {
  return PELM_ENTRY(void, QueryBindGuildV2)(groupId, type);
}

PelmStatus AndroidConnector::GetKavoGroupListV2() { return PELM_ENTRY(void, GetKavoGroupListV2)(); }

// Spreads the guild exactly as CreateKavoGroupV2 does, so the name in the macro is what tells the
// two calls apart.
PelmStatus AndroidConnector::RemindGuildLeaderV2(const GuildTexts& guild) {
  return PELM_ENTRY(void, RemindGuildLeaderV2)(guild[0], guild[1], guild[2], guild[3], guild[4], guild[5], guild[6],
                                               guild[7], guild[8], guild[9], guild[10], guild[11], guild[12],
                                               guild[13]);
}

PelmStatus AndroidConnector::CreateYqGroup(PelmText unionid, PelmText chatRoomName, PelmText chatRoomNickName) {
  return PELM_ENTRY(void, CreateYqGroup)(unionid, chatRoomName, chatRoomNickName);
}

PelmStatus AndroidConnector::JoinYqGroup(PelmText unionid, PelmText chatRoomNickName) {
  return PELM_ENTRY(void, JoinYqGroup)(unionid, chatRoomNickName);
}

// openIdList is one text in spite of its name; how ids are parted within it is up to the caller.
PelmStatus AndroidConnector::QueryYqGroupInfo(PelmText unionid, PelmText openIdList) {
  return PELM_ENTRY(void, QueryYqGroupInfo)(unionid, openIdList);
}

// msgType and subType stand side by side as plain integers, so a swap would go unnoticed by the
// build.
PelmStatus AndroidConnector::SendToYqGroup(std::int32_t msgType, std::int32_t subType, PelmText unionid, PelmText title,
                                           PelmText description, PelmText messageExt, PelmText mediaTagName,
                                           PelmText imgUrl, PelmText pelmExtInfo) {
  return PELM_ENTRY(void, SendToYqGroup)(msgType, subType, unionid, title, description, messageExt, mediaTagName,
                                         imgUrl, pelmExtInfo);
}

PelmStatus AndroidConnector::ShowNotice(PelmText scene) { return PELM_ENTRY(void, ShowNotice)(scene); }

PelmStatus AndroidConnector::HideScrollNotice() { return PELM_ENTRY(void, HideScrollNotice)(); }

// Only the raw text passes through here. JxPlatformAndroid returns a vector of NoticeInfo, so the
// parsing is done above this call.
PelmResult<std::optional<std::string>> AndroidConnector::GetNoticeData(PelmText scene) {
  return PELM_ENTRY(std::optional<std::string>, GetNoticeData)(scene);
}

PelmStatus AndroidConnector::OpenUrl(PelmText openUrl, PelmText algorithm) {
  return PELM_ENTRY(void, OpenUrl)(openUrl, algorithm);
}

// Each form of JxOpenUrl has an entry of its own. The longer ones add their arguments before
// algorithm, which stays last.
PelmStatus AndroidConnector::OpenUrlWithScreenDir(PelmText openUrl, std::int32_t screenDir, PelmText algorithm) {
  return PELM_ENTRY(void, OpenUrlWithScreenDir)(openUrl, screenDir, algorithm);
}

PelmStatus AndroidConnector::OpenUrlWithScreenDirAndFullScreen(PelmText openUrl, std::int32_t screenDir,
                                                               bool fullScreen, PelmText algorithm) {
  return PELM_ENTRY(void, OpenUrlWithScreenDirAndFullScreen)(openUrl, screenDir, fullScreen, algorithm);
}

PelmResult<std::optional<std::string>> AndroidConnector::GetEncodeUrl(PelmText openUrl, PelmText algorithm) {
  return PELM_ENTRY(std::optional<std::string>, GetEncodeUrl)(openUrl, algorithm);
}

// Seven texts come first and the screen direction last. Five of the texts are ids in a row, which
// the build cannot tell apart.
PelmStatus AndroidConnector::OpenOrbelCenter(PelmText gameName, PelmText actChannelId, PelmText zoneId,
                                             PelmText platformId, PelmText partitionId, PelmText roleId, PelmText extra,
                                             std::int32_t screenDir) {
  return PELM_ENTRY(void, OpenOrbelCenter)(gameName, actChannelId, zoneId, platformId, partitionId, roleId, extra,
                                           screenDir);
}

PelmStatus AndroidConnector::OpenFullScreenWebViewWithJson(PelmText jsonStr) {
  return PELM_ENTRY(void, OpenFullScreenWebViewWithJson)(jsonStr);
}

PelmResult<std::int32_t> AndroidConnector::OpenEmbeddedWebView(PelmText url) {
  return PELM_ENTRY(std::int32_t, OpenEmbeddedWebView)(url);
}

// data is a text, so lens goes across as given, whereas the bytes in SetEmbeddedWebViewBackground
// have their count made by CrossedByteCount.
PelmResult<std::int32_t> AndroidConnector::OpenEmbeddedWebViews(PelmText charset, PelmText data, std::int32_t lens) {
  return PELM_ENTRY(std::int32_t, OpenEmbeddedWebViews)(charset, data, lens);
}

PelmResult<std::int32_t> AndroidConnector::CloseEmbeddedWebView() {
  return PELM_ENTRY(std::int32_t, CloseEmbeddedWebView)();
}

PelmStatus AndroidConnector::CallToEmbeddedWebView(PelmText embeddedParams) {
  return PELM_ENTRY(void, CallToEmbeddedWebView)(embeddedParams);
}

PelmResult<bool> AndroidConnector::SetEmbeddedWebViewBackground(PelmBytes imageData, std::int32_t lens) {
  return PELM_ENTRY(bool, SetEmbeddedWebViewBackground)(
      imageData, CrossedByteCount(imageData, lens, "SetEmbeddedWebViewBackground"));
}

PelmStatus AndroidConnector::OpenGameDataAuthCenter(PelmText openUrl, std::int32_t screendir, bool fullScreen,
                                                    PelmText algorithm) {
  return PELM_ENTRY(void, OpenGameDataAuthCenter)(openUrl, screendir, fullScreen, algorithm);
}

PelmStatus AndroidConnector::OpenDeleteAccountUrl(std::int32_t screenDir, bool isFullScreen, PelmText algorithm) {
  return PELM_ENTRY(void, OpenDeleteAccountUrl)(screenDir, isFullScreen, algorithm);
}

// The map of the event has become one text by now; isRealTime crosses as a 32-bit integer.
PelmStatus AndroidConnector::ReportEvent(PelmText name, PelmText eventList, bool isRealTime) {
  return PELM_ENTRY(void, ReportEvent)(name, eventList, isRealTime);
}

// Two flags side by side become two integers of the same type, so swapping them would still build.
PelmStatus AndroidConnector::EnableCrashReport(bool crashReport, bool usageStatistics) {
  return PELM_ENTRY(void, EnableCrashReport)(crashReport, usageStatistics);
}

PelmStatus AndroidConnector::CloseCrashReport() { return PELM_ENTRY(void, CloseCrashReport)(); }

// JxPlatformCommon::Init sends the version line by way of JxFennicLog before it asks for
// permissions, so a library that cannot be loaded may show up here first.
PelmStatus AndroidConnector::FennicLog(std::int32_t level, PelmText log) {
  return PELM_ENTRY(void, FennicLog)(level, log);
}

PelmStatus AndroidConnector::ReportEngineData(PelmText name, PelmText jsonData) {
  return PELM_ENTRY(void, ReportEngineData)(name, jsonData);
}

PelmStatus AndroidConnector::ReportSolvane(PelmText serialNumber) {
  return PELM_ENTRY(void, ReportSolvane)(serialNumber);
}

PelmStatus AndroidConnector::ReportException(std::int32_t exception_type, PelmText exception_name,
                                             PelmText exception_msg, PelmText exception_stack, PelmText ext_info) {
  return PELM_ENTRY(void, ReportException)(exception_type, exception_name, exception_msg, exception_stack, ext_info);
}

PelmStatus AndroidConnector::StartGameStatus(PelmText status) { return PELM_ENTRY(void, StartGameStatus)(status); }

// succ is a number and not a flag, so it reaches the library with whatever value the caller gave.
PelmStatus AndroidConnector::EndGameStatus(PelmText status, std::int32_t succ, std::int32_t errorCode) {
  return PELM_ENTRY(void, EndGameStatus)(status, succ, errorCode);
}

PelmStatus AndroidConnector::FeedbackWithBody(PelmText body) { return PELM_ENTRY(void, FeedbackWithBody)(body); }

PelmStatus AndroidConnector::OpenPELMLog(bool enabled) { return PELM_ENTRY(void, OpenPELMLog)(enabled); }

PelmStatus AndroidConnector::LogPlatformSDKVersion() { return PELM_ENTRY(void, LogPlatformSDKVersion)(); }

PelmStatus AndroidConnector::GetNearbyPersonInfo() { return PELM_ENTRY(void, GetNearbyPersonInfo)(); }

PelmResult<bool> AndroidConnector::GetLocationInfo() { return PELM_ENTRY(bool, GetLocationInfo)(); }

PelmResult<bool> AndroidConnector::CleanLocation() { return PELM_ENTRY(bool, CleanLocation)(); }

PelmStatus AndroidConnector::GetCountryFromIP() { return PELM_ENTRY(void, GetCountryFromIP)(); }

PelmStatus AndroidConnector::GetIPInfo() { return PELM_ENTRY(void, GetIPInfo)(); }

PelmResult<bool> AndroidConnector::IsPlatformInstalled(std::int32_t platform) {
  return PELM_ENTRY(bool, IsPlatformInstalled)(platform);
}

PelmResult<std::optional<std::string>> AndroidConnector::GetPlatformAPPVersion(std::int32_t platform) {
  return PELM_ENTRY(std::optional<std::string>, GetPlatformAPPVersion)(platform);
}

PelmResult<bool> AndroidConnector::CheckApiSupport(std::int32_t api) { return PELM_ENTRY(bool, CheckApiSupport)(api); }

// Like the text getters below, this asks the library on every call. What is kept between calls is
// the function's address and not the text.
PelmResult<std::optional<std::string>> AndroidConnector::GetVersion() {
  return PELM_ENTRY(std::optional<std::string>, GetVersion)();
}

PelmResult<std::optional<std::string>> AndroidConnector::GetChannelId() {
  return PELM_ENTRY(std::optional<std::string>, GetChannelId)();
}

PelmResult<std::optional<std::string>> AndroidConnector::GetRegisterChannelId() {
  return PELM_ENTRY(std::optional<std::string>, GetRegisterChannelId)();
}

PelmResult<std::optional<std::string>> AndroidConnector::GetPf() {
  return PELM_ENTRY(std::optional<std::string>, GetPf)();
}

PelmResult<std::optional<std::string>> AndroidConnector::GetPfKey() {
  return PELM_ENTRY(std::optional<std::string>, GetPfKey)();
}

PelmStatus AndroidConnector::ShowAD(std::int32_t scene) { return PELM_ENTRY(void, ShowAD)(scene); }

PelmStatus AndroidConnector::CloseAD(std::int32_t scene) { return PELM_ENTRY(void, CloseAD)(scene); }

// Taken as a number; asking for a bool would reduce the library's answer to two values.
PelmResult<std::int32_t> AndroidConnector::CheckTarvoInstalled() {
  return PELM_ENTRY(std::int32_t, CheckTarvoInstalled)();
}

PelmStatus AndroidConnector::CheckNeedUpdate() { return PELM_ENTRY(void, CheckNeedUpdate)(); }

PelmStatus AndroidConnector::StartSaveUpdate(bool isUseTarvo) { return PELM_ENTRY(void, StartSaveUpdate)(isUseTarvo); }

// The one entry here with a 64-bit result. Callers need to keep it at that width.
PelmResult<std::int64_t> AndroidConnector::AddLocalNotification(PelmText localMsgJsonStr) {
  return PELM_ENTRY(std::int64_t, AddLocalNotification)(localMsgJsonStr);
}

PelmStatus AndroidConnector::ClearLocalNotifications() { return PELM_ENTRY(void, ClearLocalNotifications)(); }

PelmStatus AndroidConnector::SetPushTag(PelmText tag) { return PELM_ENTRY(void, SetPushTag)(tag); }

PelmStatus AndroidConnector::DeletePushTag(PelmText tag) { return PELM_ENTRY(void, DeletePushTag)(tag); }

PelmStatus AndroidConnector::SetPushAccount(PelmText account) { return PELM_ENTRY(void, SetPushAccount)(account); }

PelmStatus AndroidConnector::DeletePushAccount(PelmText account) {
  return PELM_ENTRY(void, DeletePushAccount)(account);
}

PelmStatus AndroidConnector::UnregisterPush() { return PELM_ENTRY(void, UnregisterPush)(); }

PelmStatus AndroidConnector::SetCouldCollectSensitiveInfo(bool couldCollect) {
  return PELM_ENTRY(void, SetCouldCollectSensitiveInfo)(couldCollect);
}

// Has the same shape as SetSensitiveInfo below. Only the name in the macro separates them, and the
// wrong one would build and call the other function.
PelmStatus AndroidConnector::SetCollectSensitiveInfo(PelmText jsonInfo) {
  return PELM_ENTRY(void, SetCollectSensitiveInfo)(jsonInfo);
}

PelmStatus AndroidConnector::SetSensitiveInfo(PelmText jsonInfo) {
  return PELM_ENTRY(void, SetSensitiveInfo)(jsonInfo);
}
}  // namespace Pelm
