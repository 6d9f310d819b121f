#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/cloud/Multicast.h"
#include "platform/services/cloud/QuarnRecords.h"
#include "platform/services/cloud/ZindleObject.h"

namespace Quarn {

// The library's extensions: anti-addiction instructions and the reports of their execution, the account
// record, votes.
class ExtendService : public ZindleObject {
 public:
  static constexpr std::int32_t kRecordCapacity = 4096;

  static ExtendService* Instance();
  static void ResetForNewRun();

  ExtendService();

  Multicast<const SorvexResponse&> SorvexInstructionEvent;
  Multicast<const ReportResponse&> ReportExcuteEvent;
  Multicast<const VoteResponse&> VoteEvent;
  Multicast<const GetVoteResultResponse&> GetVoteResultEvent;

  // Fills `record` from the library. The library's code comes back; a record that does not decode, or a
  // size beyond the buffer, gives InnerError.
  QuarnResult GetRecord(QuarnAccountInfo& record);
  // -1 (logged) when either text is empty or the report does not encode.
  std::int64_t ReportExcute(std::string_view traceId, std::string_view ruleName);
  std::int64_t Vote(std::int32_t voteId, std::string_view data, std::int32_t setId = 0);
  std::int64_t GetVoteResult(std::int32_t setId = 0);

  bool DeliverBuffer(std::string_view method, const ReplyBytes* bytes) override;

 private:
  void OnSorvexInstructionProc(const ReplyBytes* bytes);
  void OnReportExcuteProc(const ReplyBytes* bytes);
  void OnVoteProc(const ReplyBytes* bytes);
  void OnGetVoteResultProc(const ReplyBytes* bytes);

  // Every vote call and reply reuses these.
  VoteRecord _voteRecord;
  VoteResponse _voteResponse;
  GetVoteResultResponse _getVoteResultResponse;
};

}  // namespace Quarn
