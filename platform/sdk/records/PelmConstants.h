/*
 * Gives names to the integers and texts that the SDK and the game exchange. The flag codes and
 * token types are enums with a Boost.Describe description beside them, which lets `FromName` and
 * `NameOf` search them by text at run time; the other tables are plain compile-time constants with
 * no such lookup. The values are an outside contract, so a constant may be added but an existing
 * number or text must not be changed. A new flag or token type has to be entered twice, in its
 * enum and in the description below it.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <optional>
#include <string_view>

// The SDK's tables of named codes. Each is a class of public constants, as the SDK names them (some
// spellings are the SDK's own and must stay so).
namespace Pelm {

// The result codes of `CallbackRet::flag`, in the SDK's groups. Each group is described so a code can be
// found by its name (the canned test results name them).
struct eFlag {
  // The enum is unscoped inside the struct, so callers write `eFlag::eFlag_Succ` and it converts
  // to `int` by itself, which lets it be compared with `CallbackRet::flag` without a cast.
  enum General : int {
    eFlag_Succ = 0,
    // Positive, unlike the failures below it, so a test for `flag < 0` misses it, as it misses the
    // codes from 1000 upwards. Compare with `eFlag_Succ` to tell success from the rest.
    eFlag_Cloud_NoMatch = 1,
    // A `CallbackRet` starts with this same -1, so a record that could not be read looks like this
    // general error.
    eFlag_Error = -1,
    eFlag_Local_Invalid = -2,
    eFlag_NotInWhiteList = -3,
    eFlag_LbsNeedOpenLocationService = -4,
    eFlag_LbsLocateFail = -5,
    eFlag_UrlTooLong = -6,
    eFlag_InvalidOnGuest = -7,
    eFlag_NetworkError = -8,
    // This name starts with `inte`, unlike its neighbours. `FromName` compares whole names with
    // case, so "eFlag_UnPermission" finds nothing.
    inteFlag_UnPermission = -9,
    eFlag_IllegalParams = -10,
    eFlag_LbsLocateTimeout = -11,
  };
  // The description is a separate list that the compiler does not check for completeness. A
  // constant left out still works in code, but `FromName` returns no value for its name. The
  // nested form of the macro has to stand inside the struct that holds the enum.
  BOOST_DESCRIBE_NESTED_ENUM(General, eFlag_Succ, eFlag_Cloud_NoMatch, eFlag_Error, eFlag_Local_Invalid,
                             eFlag_NotInWhiteList, eFlag_LbsNeedOpenLocationService, eFlag_LbsLocateFail,
                             eFlag_UrlTooLong, eFlag_InvalidOnGuest, eFlag_NetworkError, inteFlag_UnPermission,
                             eFlag_IllegalParams, eFlag_LbsLocateTimeout)

  enum Messenger : int {
    // This group runs from 1000 to 1011 without a gap. The single "c" in "Acess" is part of the
    // name that `FromName` matches.
    eFlag_Kavo_NoAcessToken = 1000,
    eFlag_Kavo_UserCancel = 1001,
    eFlag_Kavo_LoginFail = 1002,
    eFlag_Kavo_NetworkErr = 1003,
    eFlag_Kavo_NotInstall = 1004,
    eFlag_Kavo_NotSupportApi = 1005,
    eFlag_Kavo_AccessTokenExpired = 1006,
    eFlag_Kavo_PayTokenExpired = 1007,
    eFlag_Kavo_UnRegistered = 1008,
    eFlag_Kavo_MessageTypeErr = 1009,
    eFlag_Kavo_MessageContentEmpty = 1010,
    eFlag_Kavo_MessageContentErr = 1011,
  };
  BOOST_DESCRIBE_NESTED_ENUM(Messenger, eFlag_Kavo_NoAcessToken, eFlag_Kavo_UserCancel, eFlag_Kavo_LoginFail,
                             eFlag_Kavo_NetworkErr, eFlag_Kavo_NotInstall, eFlag_Kavo_NotSupportApi,
                             eFlag_Kavo_AccessTokenExpired, eFlag_Kavo_PayTokenExpired, eFlag_Kavo_UnRegistered,
                             eFlag_Kavo_MessageTypeErr, eFlag_Kavo_MessageContentEmpty, eFlag_Kavo_MessageContentErr)

  enum Chat : int {
    // This group runs from 2000 to 2016 without a gap, the codes from 2009 on being those with
    // `Group` in their names.
    eFlag_Yq_NotInstall = 2000,
    eFlag_Yq_NotSupportApi = 2001,
    eFlag_Yq_UserCancel = 2002,
    eFlag_Yq_UserDeny = 2003,
    eFlag_Yq_LoginFail = 2004,
    // The name tells of a success but the value is 2005, so code that takes only 0 as success
    // treats it as a failure unless it checks for this code first.
    eFlag_Yq_RefreshTokenSucc = 2005,
    eFlag_Yq_RefreshTokenFail = 2006,
    eFlag_Yq_AccessTokenExpired = 2007,
    eFlag_Yq_RefreshTokenExpired = 2008,
    eFlag_Yq_Group_HasNoAuthority = 2009,
    eFlag_Yq_Group_ParameterError = 2010,
    eFlag_Yq_Group_HadExist = 2011,
    eFlag_Yq_Group_AmountBeyond = 2012,
    eFlag_Yq_Group_IDNotExist = 2013,
    eFlag_Yq_Group_IDHadCreatedToday = 2014,
    eFlag_Yq_Group_JoinAmountBeyond = 2015,
    eFlag_Yq_Group_NotInGroup = 2016,
  };
  BOOST_DESCRIBE_NESTED_ENUM(Chat, eFlag_Yq_NotInstall, eFlag_Yq_NotSupportApi, eFlag_Yq_UserCancel,
                             eFlag_Yq_UserDeny, eFlag_Yq_LoginFail, eFlag_Yq_RefreshTokenSucc,
                             eFlag_Yq_RefreshTokenFail, eFlag_Yq_AccessTokenExpired, eFlag_Yq_RefreshTokenExpired,
                             eFlag_Yq_Group_HasNoAuthority, eFlag_Yq_Group_ParameterError, eFlag_Yq_Group_HadExist,
                             eFlag_Yq_Group_AmountBeyond, eFlag_Yq_Group_IDNotExist,
                             eFlag_Yq_Group_IDHadCreatedToday, eFlag_Yq_Group_JoinAmountBeyond,
                             eFlag_Yq_Group_NotInGroup)

  enum LoginState : int {
    // One enum holds three separate runs here: 3001 to 3006, 4001 to 4003 and 5001 to 5004. A
    // range test from the first to the last would also accept numbers with no constant, such as
    // 3500.
    eFlag_NeedLogin = 3001,
    eFlag_UrlLogin = 3002,
    eFlag_NeedSelectAccount = 3003,
    eFlag_AccountRefresh = 3004,
    eFlag_Need_Realname_Auth = 3005,
    eFlag_Need_PELM_Realname_Auth = 3006,
    eFlag_Guest_AccessTokenInvalid = 4001,
    eFlag_Guest_LoginFailed = 4002,
    eFlag_Guest_RegisterFailed = 4003,
    eFlag_Checking_Token = 5001,
    eFlag_Logining = 5002,
    eFlag_Login_Timeout = 5003,
    eFlag_RequestTooFrequently = 5004,
  };
  BOOST_DESCRIBE_NESTED_ENUM(LoginState, eFlag_NeedLogin, eFlag_UrlLogin, eFlag_NeedSelectAccount,
                             eFlag_AccountRefresh, eFlag_Need_Realname_Auth, eFlag_Need_PELM_Realname_Auth,
                             eFlag_Guest_AccessTokenInvalid, eFlag_Guest_LoginFailed, eFlag_Guest_RegisterFailed,
                             eFlag_Checking_Token, eFlag_Logining, eFlag_Login_Timeout, eFlag_RequestTooFrequently)

  enum Pages : int {
    // Two runs share this group, 6001 to 6003 and 7000 to 7001, so the thousands digit does not
    // identify the enum.
    eFlag_Webview_closed = 6001,
    eFlag_Invalid_Delete_Account_URL = 6002,
    eFlag_Invalid_Login_Channel = 6003,
    eFlag_Webview_page_event = 7000,
    eFlag_CloudGame_Params_Error = 7001,
  };
  BOOST_DESCRIBE_NESTED_ENUM(Pages, eFlag_Webview_closed, eFlag_Invalid_Delete_Account_URL,
                             eFlag_Invalid_Login_Channel, eFlag_Webview_page_event, eFlag_CloudGame_Params_Error)

  enum Apple : int {
    // This run starts at 8001, not 8000, and goes to 8010 without a gap.
    eFlag_Apple_NeedCompileXcode11 = 8001,
    eFlag_Apple_NotSupport = 8002,
    eFlag_Apple_UserCancel = 8003,
    eFlag_Apple_LoginFailed = 8004,
    eFlag_Apple_AccessTokenExpired = 8005,
    eFlag_Apple_Revoked = 8006,
    eFlag_Apple_NotFound = 8007,
    // Another non-zero code whose name does not describe a failure; a plain comparison with
    // `eFlag_Succ` does not match it.
    eFlag_Apple_Authorized = 8008,
    eFlag_Apple_Unknown = 8009,
    eFlag_Apple_NetworkError = 8010,
  };
  // `FromName` tries this group last. As it takes the first match, a name added here must not
  // repeat one from an earlier group; the enums share the struct's scope, so the compiler rejects
  // such a repeat.
  BOOST_DESCRIBE_NESTED_ENUM(Apple, eFlag_Apple_NeedCompileXcode11, eFlag_Apple_NotSupport,
                             eFlag_Apple_UserCancel, eFlag_Apple_LoginFailed, eFlag_Apple_AccessTokenExpired,
                             eFlag_Apple_Revoked, eFlag_Apple_NotFound, eFlag_Apple_Authorized, eFlag_Apple_Unknown,
                             eFlag_Apple_NetworkError)

  // The code of that exact name; none when there is no such constant.
  static std::optional<int> FromName(std::string_view name);
};

// Permission bits for `JxSetPermission`: the k-th permission is worth 2 to the power k.
struct ePermission {
  // No bit is set, so combining this with other permissions by bitwise or changes nothing.
  static constexpr int eOPEN_NONE = 0;
  // The named bits start at bit 1, so this is 2 and not 1. Permissions are combined by bitwise or:
  // this one with `eOPEN_PERMISSION_ADD_SHARE` is 2 | 128 = 130.
  static constexpr int eOPEN_PERMISSION_GET_USER_INFO = 1 << 1;
  static constexpr int eOPEN_PERMISSION_GET_SIMPLE_USER_INFO = 1 << 2;
  static constexpr int eOPEN_PERMISSION_ADD_ALBUM = 1 << 3;
  static constexpr int eOPEN_PERMISSION_ADD_IDOL = 1 << 4;
  static constexpr int eOPEN_PERMISSION_ADD_ONE_BLOG = 1 << 5;
  static constexpr int eOPEN_PERMISSION_ADD_PIC_T = 1 << 6;
  static constexpr int eOPEN_PERMISSION_ADD_SHARE = 1 << 7;
  static constexpr int eOPEN_PERMISSION_ADD_TOPIC = 1 << 8;
  static constexpr int eOPEN_PERMISSION_CHECK_PAGE_FANS = 1 << 9;
  static constexpr int eOPEN_PERMISSION_DEL_IDOL = 1 << 10;
  static constexpr int eOPEN_PERMISSION_DEL_T = 1 << 11;
  static constexpr int eOPEN_PERMISSION_GET_FANSLIST = 1 << 12;
  static constexpr int eOPEN_PERMISSION_GET_IDOLLIST = 1 << 13;
  static constexpr int eOPEN_PERMISSION_GET_INFO = 1 << 14;
  static constexpr int eOPEN_PERMISSION_GET_OTHER_INFO = 1 << 15;
  static constexpr int eOPEN_PERMISSION_GET_REPOST_LIST = 1 << 16;
  static constexpr int eOPEN_PERMISSION_LIST_ALBUM = 1 << 17;
  static constexpr int eOPEN_PERMISSION_UPLOAD_PIC = 1 << 18;
  static constexpr int eOPEN_PERMISSION_GET_VIP_INFO = 1 << 19;
  static constexpr int eOPEN_PERMISSION_GET_VIP_RICH_INFO = 1 << 20;
  static constexpr int eOPEN_PERMISSION_GET_INTIMATE_FRIENDS_PLOVEN = 1 << 21;
  static constexpr int eOPEN_PERMISSION_MATCH_NICK_TIPS_PLOVEN = 1 << 22;
  // The highest named bit, worth 8388608. Bits 1 to 23 together make 0xfffffe, one less than
  // `eOPEN_ALL`. A permission added at bit 24 would lie outside `eOPEN_ALL`, whose value is
  // written out and does not follow the list.
  static constexpr int eOPEN_PERMISSION_GET_APP_FRIENDS = 1 << 23;
  static constexpr int eOPEN_ALL = 0xffffff;  // all 24 low bits, bit 0 included: what the game sets
};

// Values of `TokenRet::type`.
struct eTokenType {
  // The values start at 1, so the 0 in a default `TokenRet` matches no constant and `NameOf(0)`
  // gives "errorType".
  enum Type : int {
    eToken_Kavo_Access = 1,
    eToken_Kavo_Pay = 2,
    eToken_Yq_Access = 3,
    eToken_Yq_Code = 4,
    eToken_Yq_Refresh = 5,
    eToken_Guest_Access = 6,
    // The numbers are not grouped by channel: this one is 7 while the other two `Kavo` types are 1
    // and 2. Test for the constants, not for a range.
    eToken_Kavo_Refresh = 7,
    eToken_Apple_Access = 8,
    eToken_Apple_Refresh = 9,
  };
  // `NameOf` sees only what is listed here, so a type missing from the list is printed as
  // "errorType" even though the enum has it.
  BOOST_DESCRIBE_NESTED_ENUM(Type, eToken_Kavo_Access, eToken_Kavo_Pay, eToken_Yq_Access, eToken_Yq_Code,
                             eToken_Yq_Refresh, eToken_Guest_Access, eToken_Kavo_Refresh, eToken_Apple_Access,
                             eToken_Apple_Refresh)

  // The constant's name, or "errorType" for a type the table does not have.
  static std::string_view NameOf(int type);
};

// These are separate choices, not bits: `eMSG_NOTICETYPE_ALL` is 2, while joining the first two by
// bitwise or gives 1, which is just `eMSG_NOTICETYPE_SCROLL`.
struct eMSG_NOTICETYPE {
  static constexpr int eMSG_NOTICETYPE_ALERT = 0;
  static constexpr int eMSG_NOTICETYPE_SCROLL = 1;
  static constexpr int eMSG_NOTICETYPE_ALL = 2;
};

// The numbering starts at 0, so a zero-initialised field reads as text content and cannot be told
// from one that was set to it.
struct eMSG_CONTENTTYPE {
  static constexpr int eMSG_CONTENTTYPE_TEXT = 0;
  static constexpr int eMSG_CONTENTTYPE_IMAGE = 1;
  static constexpr int eMSG_CONTENTTYPE_WEB = 2;
};

// `RelationRet::type` starts at 0, which is also `eRet_QueryMyInfo`. Look at the record's `flag`
// before trusting the type, since an empty record carries this value too.
struct eRelationRetType {
  static constexpr int eRet_QueryMyInfo = 0;
  static constexpr int eRet_QueryGameFriends = 1;
  static constexpr int eRet_QueryUnionID = 2;
};

// These codes belong in `RealNameAuthRet::errorCode`, not in `flag`; small numbers mean other
// things there. They form two runs, 1 to 7 and 100 to 104. The field's default 0 matches none of
// them.
struct RealNameAuthErrCode {
  static constexpr int eErrCode_SystemError = 1;
  static constexpr int eErrCode_NoAuth = 2;
  static constexpr int eErrCode_RequestFrequently = 3;
  static constexpr int eErrCode_NoRecord = 4;
  static constexpr int eErrCode_AlreadyRegisted = 5;
  static constexpr int eErrCode_BindCountLimit = 6;
  static constexpr int eErrCode_UserNoRegist = 7;
  static constexpr int eErrCode_InvalidParam = 100;
  static constexpr int eErrCode_InvalidIDCard = 101;
  static constexpr int eErrCode_InvalidBirth = 102;
  static constexpr int eErrCode_InvalidChineseName = 103;
  static constexpr int eErrCode_InvalidToken = 104;
};

// Arguments of `JxStartGameStatus` and `JxEndGameStatus`.
struct GameStatus {
  // The struct mixes two kinds of constant: the integers here are types, and the texts below are
  // names. Only the integers can be used in a `switch`.
  static constexpr int GAME_STATUS_TYPE_APP = 1;
  static constexpr int GAME_STATUS_TYPE_PELM = 2;
  static constexpr int GAME_STATUS_TYPE_GAME = 3;
  static constexpr int GAME_STATUS_TYPE_GAME_EXT = 4;
  // The texts are C string pointers, so `==` between two of them compares addresses. Compare the
  // contents, for example through `std::string_view`.
  static constexpr const char* PELM_FRONT = "PELMFront";
  static constexpr const char* PELM_BACK = "PELMBack";
  static constexpr const char* PELM_GOBACK = "PELMGoBack";
  static constexpr const char* PELM_GOFRONT = "PELMGoFront";
  static constexpr const char* PELM_EXIT = "PELMExit";
  static constexpr const char* PELM_DEFAULT = "PELMDefault";
  static constexpr const char* PELM_INIT = "PELMInit";
  static constexpr const char* PELM_OBSERVER = "PELMObserver";
  static constexpr const char* PELM_LOGIN = "PELMLogin";
  static constexpr const char* PELM_LOGOUT = "PELMLogout";
  static constexpr const char* PELM_UPDATE = "PELMUpdate";
  static constexpr const char* PELM_SHARE = "PELMShare";
  // From here the constant names lose their `PELM_` prefix, but the texts keep "PELM" at the
  // front: `PAY_ING` is "PELMPayIng". The text therefore cannot be built from the constant's name.
  static constexpr const char* PAY_LAUNCHER = "PELMPayLauncher";
  static constexpr const char* PAY_ING = "PELMPayIng";
  static constexpr const char* PAY_NOTIFY = "PELMPayNotify";
  static constexpr const char* GAME_LOGIN = "PELMGameLogin";
  static constexpr const char* GAME_PRE = "PELMGamePre";
  static constexpr const char* GAME_ING = "PELMGameIng";
  static constexpr const char* GAME_PAUSE = "PELMGamePause";
  static constexpr const char* GAME_CALCULATE = "PELMGameCalculate";
  static constexpr const char* ITEM_PURCHASE = "PELMItemPurchase";
  static constexpr const char* PV_PRE = "PELMPvPre";
  static constexpr const char* PV_ING = "PELMPvIng";
  static constexpr const char* PV_PAUSE = "PELMPvPause";
  static constexpr const char* PV_CALCULATE = "PELMPvCalculate";
};

// States of the download assistant, carried by the update and download events.
struct DovrelDownloadErrorCode {
  // The codes form runs with gaps: 0 alone, 600 to 606, 700 to 711 and 730 to 732.
  static constexpr int DownloadSDKErrorCode_NONE = 0;
  static constexpr int DownloadSDKErrorCode_INTERRUPTED = 600;
  static constexpr int DownloadSDKErrorCode_CONNECT_TIMEOUT = 601;
  static constexpr int DownloadSDKErrorCode_SOCKET_TIMEOUT = 602;
  static constexpr int DownloadSDKErrorCode_UNKNOWN_HOST = 603;
  static constexpr int DownloadSDKErrorCode_UNKNOWN_EXCEPTION = 604;
  static constexpr int DownloadSDKErrorCode_SOCKET_EXCEPTION = 605;
  static constexpr int DownloadSDKErrorCode_IO_EXCEPTION = 606;
  static constexpr int DownloadSDKErrorCode_URL_INVALID = 700;
  static constexpr int DownloadSDKErrorCode_RESPONSE_IS_NULL = 701;
  static constexpr int DownloadSDKErrorCode_HTTP_LOCATION_HEADER_IS_NULL = 702;
  static constexpr int DownloadSDKErrorCode_WRITE_FILE_FAILED = 703;
  static constexpr int DownloadSDKErrorCode_PARSER_CONTENT_FAILED = 704;
  static constexpr int DownloadSDKErrorCode_TOTAL_SIZE_NOT_SAME = 705;
  static constexpr int DownloadSDKErrorCode_RANGE_NOT_MATCH = 706;
  static constexpr int DownloadSDKErrorCode_SET_RANGE_FAILED = 707;
  static constexpr int DownloadSDKErrorCode_URL_HOOK = 708;
  static constexpr int DownloadSDKErrorCode_REDIRECT_TOO_MANY_TIMES = 709;
  // Lack of space has two codes, this 710 and the later 730. A handler for a full disk that knows
  // only one of them misses the other.
  static constexpr int DownloadSDKErrorCode_WRITE_FILE_NO_ENOUGH_SPACE = 710;
  static constexpr int DownloadSDKErrorCode_WRITE_FILE_SDCARD_EXCEPTION = 711;
  static constexpr int DownloadSDKErrorCode_SPACE_NOT_ENOUGH = 730;
  // An empty address has its own code, apart from the 700 of `DownloadSDKErrorCode_URL_INVALID`.
  static constexpr int DownloadSDKErrorCode_URL_EMPTY = 731;
  static constexpr int DownloadSDKErrorCode_CLIENT_PROTOCOL_EXCEPTION = 732;
};

// The states start at 1, so 0 is not a state and can stand for a task that has none yet.
struct DovrelDownloadTaskState {
  static constexpr int DownloadSDKTaskState_WAITING = 1;
  static constexpr int DownloadSDKTaskState_DOWNLOADING = 2;
  static constexpr int DownloadSDKTaskState_PAUSED = 3;
  static constexpr int DownloadSDKTaskState_SUCCEED = 4;
  static constexpr int DownloadSDKTaskState_FAILED = 5;
  static constexpr int DownloadSDKTaskState_DELETE = 6;
};

// This numbering differs from `DovrelDownloadTaskState`: downloading is 1 here and 2 there, and
// success is 0 here and 4 there. A state must be compared only with the constants of its own
// table.
struct VelkSelfUpdateTaskState {
  static constexpr int SelfUpdateSDKTaskState_SUCCESS = 0;
  static constexpr int SelfUpdateSDKTaskState_DOWNLOADING = 1;
  static constexpr int SelfUpdateSDKTaskState_FAILURE = 2;
};

// Two sets of values share this struct and both count from 0 to 2. The number 1 is a failed check
// as a `STATUS_` value but a normal update as an `UpdateMethod_` value, so the compiler cannot
// catch a mix-up.
struct VelkSelfUpdateUpdateInfo {
  static constexpr int STATUS_OK = 0;
  static constexpr int STATUS_CHECKUPDATE_FAILURE = 1;
  static constexpr int STATUS_CHECKUPDATE_RESPONSE_IS_NULL = 2;
  static constexpr int UpdateMethod_NoUpdate = 0;
  static constexpr int UpdateMethod_Normal = 1;
  static constexpr int UpdateMethod_ByPatch = 2;
};

// Zero means installed, so using the value as a truth test reads the wrong way round.
// `LOWWER_VERSION_INSTALLED` is a third case that is neither plain yes nor no.
struct VelkTarvoInstallState {
  static constexpr int ALREADY_INSTALLED = 0;
  static constexpr int UN_INSTALLED = 1;
  static constexpr int LOWWER_VERSION_INSTALLED = 2;
};

}  // namespace Pelm
