#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

namespace Quarn {

// The cloud-profile library's result codes (those the game names; others print as numbers).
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
  NeedSignIn = 20,
  SignInFailed = 21,
  PeerCloseConnection = 24,
  PeerStopSession = 25,
  FlushInvalidData = 42,
  FlushOverflowKeyLimit = 43,
  LoadNoData = 44,
  OtherError = 10000,
};
BOOST_DESCRIBE_ENUM(QuarnErrorCode, Success, InnerError, NetworkException, Timeout, InvalidArgument, UnderProcessing,
                    Unknown, Empty, UserCancel, Uninitialized, NotSupported, NeedSignIn, SignInFailed,
                    PeerCloseConnection, PeerStopSession, FlushInvalidData, FlushOverflowKeyLimit, LoadNoData,
                    OtherError)

// The code's name, or its number when it has none here.
std::string ErrorCodeName(QuarnErrorCode code);

struct QuarnResult {
  QuarnErrorCode ErrorCode = QuarnErrorCode::Success;
  std::string Reason;
  std::int32_t ExtCode = 0;
  std::int32_t ExtCode2 = 0;

  bool IsSuccess() const { return ErrorCode == QuarnErrorCode::Success; }
};

// The reply to a flush of the player's cloud file.
struct FlushDataResponseInfo {
  QuarnResult Result;
  std::int64_t GameId = 0;
  std::int64_t AsyncId = 0;
};

}  // namespace Quarn
