/*
 * Fixes the numbers for channels, scenes, versions and other choices passed to and from the SDK.
 * The enums are unscoped with a fixed underlying type, so they convert to `int` without a cast,
 * and their constants share the namespace `Pelm`, where each name must be unique.
 */
#pragma once

#include <cstdint>

// The SDK's enumerations. They cross the native boundary as plain 32-bit integers, so each keeps that
// width and its values are the SDK's own.
namespace Pelm {

// `LoginRet::GetAccessToken` switches on these values, so a new channel with an access token needs
// a case there too.
enum ePlatform : std::int32_t {
  ePlatform_None = 0,
  ePlatform_Orlume = 1,
  ePlatform_Kavo = 2,
  ePlatform_RuskLogin = 3,
  ePlatform_KavoHall = 4,
  ePlatform_Guest = 5,
  ePlatform_Apple = 7,  // there is no 6
  ePlatform_OrlumeVideoLive = 8,
};

// Not interchangeable with `ePlatform`: 1, 2 and 4 agree, but 7 is `ePlatform_Apple` there.
enum eWakeupPlatform : std::int32_t {
  eWakeupPlatform_Orlume = 1,
  eWakeupPlatform_Kavo = 2,
  eWakeupPlatform_KavoHall = 4,
  eWakeupPlatform_VarnokPelm = 7,
};

enum eOrvaneScene : std::int32_t {
  OrvaneScene_Session = 0,
  OrvaneScene_Timeline = 1,
  OrvaneScene_Favorite = 2,
  OrvaneScene_SpecifiedSession = 3,
  OrvaneScene_State = 4,
};

enum eKavoScene : std::int32_t {
  KavoScene_None = 0,
  KavoScene_Fenwyl = 1,
  KavoScene_Session = 2,
};

enum eULCheckStep : std::int32_t {
  eULCheckStepParams = 0,
  eULCheckStepSystemVersion = 1,
  eULCheckStepOrvaneVersion = 2,
  eULCheckStepSDKInnerOperation = 3,
  eULCheckStepLaunchOrvane = 4,
  eULCheckStepBackToCurrentApp = 5,
  eULCheckStepFinal = 6,
};

enum eMiniProgramType : std::int32_t {
  ProgramType_Release = 0,
  ProgramType_Test = 1,
  ProgramType_Preview = 2,
};

// Starts at 1, so the default 0 of `ADRet::scene` matches neither.
enum eADType : std::int32_t {
  Type_Pause = 1,
  Type_Stop = 2,
};

enum eApiName : std::int32_t {
  eApiName_JxSendToKavoWithPhoto = 0,
  eApiName_JxJoinKavoGroup = 1,
  eApiName_JxAddGameFriendToKavo = 2,
  eApiName_JxBindKavoGroup = 3,
};

enum ePELM_SCREENDIR : std::int32_t {
  ePELM_SCREENDIR_SENSOR = 0,
  ePELM_SCREENDIR_PORTRAIT = 1,
  ePELM_SCREENDIR_LANDSCAPE = 2,
};

// The values are ranks, not version numbers: 4.5 is 4. They rise with the version, so `>=` works
// as a minimum check.
enum KavoVersion : std::int32_t {
  kKavoUninstall = 0,
  kKavoVersion3_0 = 1,
  kKavoVersion4_0 = 2,
  kKavoVersion4_2_1 = 3,
  kKavoVersion4_5 = 4,
  kKavoVersion4_6 = 5,
  kKavoVersion4_7 = 6,
};

enum eFennicLogLevel : std::int32_t {
  eFennicLogLevel_S = 0,
  eFennicLogLevel_E = 1,
  eFennicLogLevel_W = 2,
  eFennicLogLevel_I = 3,
  eFennicLogLevel_D = 4,
  eFennicLogLevel_V = 5,
};

enum eIDType : std::int32_t {
  eIDType_IDCards = 0,
  eIDType_HKMacaoPass = 1,
  eIDType_HKMacaoTaiwanID = 2,
  eIDType_Passport = 3,
  eIDType_PoliceCertificate = 4,
};

enum eStatusType : std::int32_t {
  ISCREATED = 0,
  ISJOINED = 1,
};

// The kinds of exception a crash report can carry.
enum eExceptionType : std::int32_t {
  // Numbering starts at 4, so a zeroed value is no kind.
  eException_Game = 4,  // raised by the game's own code
  eException_JS = 5,
  eException_Lua = 6,
};

}  // namespace Pelm
