#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

// The enumerations carried in the cloud-profile library's records; all travel as int32.
namespace Quarn {

// Login channels of the cloud profile; the platform SDK numbers its platforms the same way.
enum class ChannelType : std::int32_t {
  Empty = -1,
  None = 0,
  Orvane = 1,
  Kavo = 2,
  ITOP = 3,
  Guest = 4,
  PelmV3Guest = 5,
  Faceboo = 6,
  AppleSign = 7,
  GameCenter = 8,
  Google = 9,
  Twitter = 10,
};
BOOST_DESCRIBE_ENUM(ChannelType, Empty, None, Orvane, Kavo, ITOP, Guest, PelmV3Guest, Faceboo, AppleSign, GameCenter,
                    Google, Twitter)

enum class WakeupState : std::int32_t { Success = 0, NeedLogin = 1, NeedSelectAccount = 2 };
BOOST_DESCRIBE_ENUM(WakeupState, Success, NeedLogin, NeedSelectAccount)

// The session's state, passed beside a result in session-state replies.
enum class SigningState : std::int32_t { SignedOut = 0, SigningIn = 1, SignedIn = 2, NetworkException = 3, Error = 4 };
BOOST_DESCRIBE_ENUM(SigningState, SignedOut, SigningIn, SignedIn, NetworkException, Error)

// What ExtCode2 means when the server ends a session.
enum class StopSessionReason : std::int32_t {
  KickoffByServer = 1,
  OffsiteSignIn = 2,
  IsInBlackList = 3,
  DeviceNumOutOfLimit = 4,
};
BOOST_DESCRIBE_ENUM(StopSessionReason, KickoffByServer, OffsiteSignIn, IsInBlackList, DeviceNumOutOfLimit)

// The library's result codes. It may send codes not named here; those print as numbers.
enum class QuarnErrorCode : std::int32_t {
  Success = 0,
  InnerError = 1,
  NetworkException = 2,
  Timeout = 3,
  InvalidArgument = 4,
  UnderProcessing = 5,
  Unknown = 6,
  Empty = 7,
  UserCancel = 8,
  Uninitialized = 9,
  NotSupported = 10,
  NotInstalled = 11,
  RpcError = 12,
  NoPermission = 13,
  InvalidGameId = 14,
  NeedRealNameAuth = 15,
  QuarnServerError = 16,
  NeedSignIn = 20,
  SignInFailed = 21,
  AuthFailed = 22,
  AuthExpired = 23,
  PeerCloseConnection = 24,
  PeerStopSession = 25,
  StayInQueue = 26,
  SvrIsFull = 27,
  OverlappingAccess = 40,
  FailedToAllocate = 41,
  FlushInvalidData = 42,
  FlushOverflowKeyLimit = 43,
  LoadNoData = 44,
  MailInvalidChannelId = 60,
  MailAccessoriesInvalidAccess = 66,
  HasSensitiveWords = 80,
  OtherError = 10000,
};
BOOST_DESCRIBE_ENUM(QuarnErrorCode, Success, InnerError, NetworkException, Timeout, InvalidArgument, UnderProcessing,
                    Unknown, Empty, UserCancel, Uninitialized, NotSupported, NotInstalled, RpcError, NoPermission,
                    InvalidGameId, NeedRealNameAuth, QuarnServerError, NeedSignIn, SignInFailed, AuthFailed,
                    AuthExpired, PeerCloseConnection, PeerStopSession, StayInQueue, SvrIsFull, OverlappingAccess,
                    FailedToAllocate, FlushInvalidData, FlushOverflowKeyLimit, LoadNoData, MailInvalidChannelId,
                    MailAccessoriesInvalidAccess, HasSensitiveWords, OtherError)

// The code's name, or its number when it has none here.
std::string ErrorCodeName(QuarnErrorCode code);

}  // namespace Quarn
