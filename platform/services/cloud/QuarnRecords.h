/*
 * Defines the data that crosses the boundary with the cloud library, as plain structs whose
 * described member list fixes their byte layout. Requests such as InitializeInfo and QuarnLoginRet
 * are filled by the game and encoded; replies are decoded into a fresh record and handed to event
 * subscribers. Records nest, so a change to QuarnResult alters the layout of every reply that
 * contains it. Field order differs between replies and must not be made uniform.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/cloud/QuarnEnums.h"
#include "platform/services/cloud/ZindleBuffer.h"

// The records passed to and from the cloud-profile library. Members are listed in wire order; the
// descriptions below each record are what encodes and decodes it, so the two never drift apart.
namespace Quarn {

// A record that carries an action code in front of its fields.
class ActionBufferBase : public ZindleBufferBase {
 public:
  // Not part of any description: the two hooks below write and read it ahead of the fields, and
  // they must stay a matching pair.
  std::int32_t action = 0;
  void BeforeEncode(ZindleBufferWriter& writer) const override { writer.Write(action); }
  void BeforeDecode(ZindleBufferReader& reader) override { reader.Read(action); }
};

// Has no fields of its own, so the action code is all it encodes.
struct Action : ActionBufferBase {
  void WriteTo(ZindleBufferWriter&) const override {}
  void ReadFrom(ZindleBufferReader&) override {}
};

struct QuarnResult : ZindleRecord<QuarnResult> {
  // Defaults to Success, so a result that was never decoded also passes IsSuccess.
  QuarnErrorCode ErrorCode = QuarnErrorCode::Success;
  std::string Reason;
  std::int32_t ExtCode = 0;
  std::int32_t ExtCode2 = 0;

  // Looks at ErrorCode alone; the two extra codes may be non-zero without making it false.
  bool IsSuccess() const { return ErrorCode == QuarnErrorCode::Success; }
  // "<code name>, <ExtCode>, <ExtCode2>, <Reason>"
  std::string ToString() const;
};
// A member missing from this list still compiles but is not encoded or decoded. Wire order differs
// from ToString, which puts Reason last: code 2, ExtCode 5, ExtCode2 0 and Reason "lost" print as
// "NetworkException, 5, 0, lost".
BOOST_DESCRIBE_STRUCT(QuarnResult, (), (ErrorCode, Reason, ExtCode, ExtCode2))

// Options handed to the library when it starts. PelmGameID is never filled.
struct InitializeInfo : ZindleRecord<InitializeInfo> {
  bool AutoReSignIn = true;
  std::string KavoAppID;
  std::string YqAppID;
  std::string PelmGameID;
  std::int64_t GameID = 0;
  std::string GameKey;
  std::string QuarnUrl;
  // Set by QuarnClientImpl::Initialize just before encoding, so callers need not fill it.
  bool HasInfo = false;
};
BOOST_DESCRIBE_STRUCT(InitializeInfo, (), (AutoReSignIn, KavoAppID, YqAppID, PelmGameID, GameID, GameKey, QuarnUrl,
                                           HasInfo))

// Not encoded: the short form of the start-up options.
struct QuarnInitInfo {
  // Copied into InitializeInfo, where the default is also true.
  bool AutoReSignIn = true;
};

struct QuarnLoginTokenRet : ZindleRecord<QuarnLoginTokenRet> {
  static constexpr std::int32_t kTokenNone = 0;
  static constexpr std::int32_t kTokenAccess = 1;
  static constexpr std::int32_t kTokenRefresh = 2;
  static constexpr std::int32_t kTokenPay = 3;
  static constexpr std::int32_t kTokenPf = 4;
  static constexpr std::int32_t kTokenPfKey = 5;

  // Holds one of the constants above, which tells what kind of value Desc carries.
  std::int32_t Type = kTokenNone;
  std::string Desc;  // the token's value
  std::int64_t Expiration = 0;
};
BOOST_DESCRIBE_STRUCT(QuarnLoginTokenRet, (), (Type, Desc, Expiration))

// The platform login handed to the library for the next sign-in.
struct QuarnLoginRet : ZindleRecord<QuarnLoginRet> {
  std::int32_t Flag = 0;
  std::string Desc;
  std::int32_t Platform = 0;
  std::string OpenId;
  // Entries are told apart by their Type, not by position. Pf and PfKey also have fields of their
  // own below, beside the token kinds kTokenPf and kTokenPfKey.
  std::vector<QuarnLoginTokenRet> Token;
  std::string UserId;
  std::string Pf;
  std::string PfKey;
};
BOOST_DESCRIBE_STRUCT(QuarnLoginRet, (), (Flag, Desc, Platform, OpenId, Token, UserId, Pf, PfKey))

struct QuarnAccountInfo : ZindleRecord<QuarnAccountInfo> {
  ChannelType Channel = ChannelType::None;
  std::string OpenId;
  std::string AccessToken;
  std::string RefreshToken;
};
BOOST_DESCRIBE_STRUCT(QuarnAccountInfo, (), (Channel, OpenId, AccessToken, RefreshToken))

struct WakeupRet : ZindleRecord<WakeupRet> {
  bool IsOuterWakeup = false;
  bool IsMultiAccount = false;
  WakeupState State = WakeupState::Success;
  // Starts as Empty (-1) while PreChannel starts as None (0), so a test for an unset channel
  // differs between the two.
  ChannelType Channel = ChannelType::Empty;
  ChannelType PreChannel = ChannelType::None;
  std::string MediaTagName;
  std::string OpenId;
  std::string PreOpenId;
  std::string Lang;
  std::string Country;
  std::string MessageExt;
  // A std::map keeps one value per key and iterates in key order, not in order of arrival.
  std::map<std::string, std::string> ExtensionInfo;
};
BOOST_DESCRIBE_STRUCT(WakeupRet, (), (IsOuterWakeup, IsMultiAccount, State, Channel, PreChannel, MediaTagName, OpenId,
                                      PreOpenId, Lang, Country, MessageExt, ExtensionInfo))

// --- profile replies

struct FlushDataResponseInfo : ZindleRecord<FlushDataResponseInfo> {
  // Here and in LoadDataResponseInfo the result comes first and AsyncId third; the other profile
  // replies begin with AsyncId.
  QuarnResult Result;
  std::int64_t GameId = 0;
  std::int64_t AsyncId = 0;
};
BOOST_DESCRIBE_STRUCT(FlushDataResponseInfo, (), (Result, GameId, AsyncId))

struct LoadDataResponseInfo : ZindleRecord<LoadDataResponseInfo> {
  QuarnResult Result;
  std::int64_t GameId = 0;
  std::int64_t AsyncId = 0;
  // Raw bytes held in a string: go by its size, since reading it as a C string would stop at the
  // first zero byte.
  std::string Data;  // the last saved bytes
  // Travels as a field of its own; nothing in the record ties it to Data.size().
  std::uint32_t Size = 0;
};
BOOST_DESCRIBE_STRUCT(LoadDataResponseInfo, (), (Result, GameId, AsyncId, Data, Size))

struct ProfileInfo : ZindleRecord<ProfileInfo> {
  std::int64_t Index = 0;
  std::string RemotePath;
  std::int64_t LastModifiedTime = 0;
  std::int64_t FileSize = 0;
};
BOOST_DESCRIBE_STRUCT(ProfileInfo, (), (Index, RemotePath, LastModifiedTime, FileSize))

struct GetProfilesResponse : ZindleRecord<GetProfilesResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
  // Also empty by default, so check Result to tell a player without profiles from a failed
  // request.
  std::vector<ProfileInfo> Profiles;
};
BOOST_DESCRIBE_STRUCT(GetProfilesResponse, (), (AsyncId, Result, Profiles))

struct RemoveProfileResponse : ZindleRecord<RemoveProfileResponse> {
  // The upload and download replies have the same two fields but stay separate types, so each
  // event has its own record type.
  std::int64_t AsyncId = 0;
  QuarnResult Result;
};
BOOST_DESCRIBE_STRUCT(RemoveProfileResponse, (), (AsyncId, Result))

struct UploadProfileResponse : ZindleRecord<UploadProfileResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
};
BOOST_DESCRIBE_STRUCT(UploadProfileResponse, (), (AsyncId, Result))

struct DownloadProfileResponse : ZindleRecord<DownloadProfileResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
};
BOOST_DESCRIBE_STRUCT(DownloadProfileResponse, (), (AsyncId, Result))

struct SyncProfileProgress : ZindleRecord<SyncProfileProgress> {
  std::int64_t AsyncId = 0;
  std::int64_t Complete = 0;
  // Starts at 0, so a percentage must guard the division: Complete 50 of Target 200 is 25%.
  std::int64_t Target = 0;
};
BOOST_DESCRIBE_STRUCT(SyncProfileProgress, (), (AsyncId, Complete, Target))

// --- anti-addiction instructions and their reports

struct SorvexInstruction : ZindleRecord<SorvexInstruction> {
  // Values for type below; its default of 0 matches none of them.
  static constexpr std::int32_t kNotice = 1;
  static constexpr std::int32_t kForcedLogout = 2;
  static constexpr std::int32_t kOpenPage = 3;

  std::int32_t type = 0;
  std::string title;
  std::string msg;
  std::string url;
  std::int32_t modal = 0;
  std::string data;
  std::string ratio;
  std::string ruleName;
};
BOOST_DESCRIBE_STRUCT(SorvexInstruction, (), (type, title, msg, url, modal, data, ratio, ruleName))

struct SorvexResponse : ZindleRecord<SorvexResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
  // Separate from Result: Result.IsSuccess() does not take this code into account.
  std::int32_t SorvexRet = 0;
  std::string SorvexMsg;
  std::string TraceId;
  // One reply can carry several instructions, and all of them share the TraceId above.
  std::vector<SorvexInstruction> SorvexInstructions;
};
BOOST_DESCRIBE_STRUCT(SorvexResponse, (), (AsyncId, Result, SorvexRet, SorvexMsg, TraceId, SorvexInstructions))

struct ReportExcuteInfo : ZindleRecord<ReportExcuteInfo> {
  // The trace id belongs to a whole SorvexResponse and the rule name to a single instruction, so
  // it takes both to point at one instruction.
  std::string traceId;
  std::string ruleName;
};
BOOST_DESCRIBE_STRUCT(ReportExcuteInfo, (), (traceId, ruleName))

struct ReportResponse : ZindleRecord<ReportResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
  std::int32_t SorvexRet = 0;
  std::string SorvexMsg;
  std::string TraceId;
  std::string RuleName;
};
BOOST_DESCRIBE_STRUCT(ReportResponse, (), (AsyncId, Result, SorvexRet, SorvexMsg, TraceId, RuleName))

// --- votes

struct VoteItem : ZindleRecord<VoteItem> {
  std::int32_t vote_id = 0;
  std::int32_t count = 0;
};
BOOST_DESCRIBE_STRUCT(VoteItem, (), (vote_id, count))

struct VoteRecord : ZindleRecord<VoteRecord> {
  std::int32_t vote_id = 0;
  std::string data;
  std::int32_t set_id = 0;
};
BOOST_DESCRIBE_STRUCT(VoteRecord, (), (vote_id, data, set_id))

struct VoteResponse : ZindleRecord<VoteResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
  // The three fields of VoteRecord again, laid out flat after the result instead of nested as a
  // record.
  std::int32_t vote_id = 0;
  std::string data;
  std::int32_t set_id = 0;
};
BOOST_DESCRIBE_STRUCT(VoteResponse, (), (AsyncId, Result, vote_id, data, set_id))

struct GetVoteResultResponse : ZindleRecord<GetVoteResultResponse> {
  std::int64_t AsyncId = 0;
  QuarnResult Result;
  // Each item pairs a vote id with its count, while set_id below applies to the whole list.
  std::vector<VoteItem> vote_items;
  std::int32_t set_id = 0;
};
BOOST_DESCRIBE_STRUCT(GetVoteResultResponse, (), (AsyncId, Result, vote_items, set_id))

}  // namespace Quarn
