/*
 * Wraps the cloud library's extension calls in typed records and events. Outgoing requests are
 * encoded to bytes and passed to the library's C functions, whose return values go back to the
 * caller. Replies arrive separately through DeliverBuffer, which picks a handler by method name;
 * the handler decodes the bytes and raises the matching event. GetRecord is the exception, as it
 * fills its record during the call. One instance, built on first use, holds the event
 * subscriptions and the reused vote records.
 */
#include "platform/services/cloud/ExtendService.h"

#include <array>
#include <memory>
#include <vector>

#include "core/logging/D.h"
#include "engine/core/TypeName.h"
#include "platform/services/cloud/ReplyDecoding.h"
#include "platform/services/cloud/library/QuarnLibrary.h"

namespace Quarn {

namespace {
std::unique_ptr<ExtendService>& Slot() {
  static std::unique_ptr<ExtendService> service;
  return service;
}
}  // namespace

ExtendService* ExtendService::Instance() {
  if (!Slot()) Slot() = std::make_unique<ExtendService>();
  return Slot().get();
}

// Destroys the instance together with its event subscriptions. Pointers got from Instance earlier
// are then invalid, and the next Instance call builds a new object that has to be subscribed to
// again.
void ExtendService::ResetForNewRun() { Slot().reset(); }

ExtendService::ExtendService() : ZindleObject(engine::TypeName<ExtendService>()) {}

QuarnResult ExtendService::GetRecord(QuarnAccountInfo& record) {
  std::vector<std::uint8_t> buffer(kRecordCapacity);
  // Goes in as the buffer's capacity and is checked afterwards as the length of the record, so it
  // must be compared with the capacity before any byte is decoded.
  std::int32_t size = kRecordCapacity;
  QuarnResult result;
  result.ErrorCode = static_cast<QuarnErrorCode>(nimbra_quarn_extend_GetRecord(buffer.data(), &size));
  if (size > kRecordCapacity) {
    // The library claims more than the buffer holds: reading on would go past its end.
    D::Error("china-quarn", "ExtendService.GetRecord size", size, "exceeds", kRecordCapacity);
    result.ErrorCode = QuarnErrorCode::InnerError;
    return result;
  }
  // A size of zero or less skips decoding: the record stays as the caller passed it and the
  // library's code is returned. A failed decode replaces that code.
  if (size > 0 && !record.Decode(buffer.data(), static_cast<std::size_t>(size)))
    result.ErrorCode = QuarnErrorCode::InnerError;
  return result;
}

std::int64_t ExtendService::ReportExcute(std::string_view traceId, std::string_view ruleName) {
  if (traceId.empty() || ruleName.empty()) {
    D::Error("Quarn ExtendService.ReportExcute invalid Argument");
    return -1;
  }
  ReportExcuteInfo info;
  info.traceId = traceId;
  info.ruleName = ruleName;
  std::vector<std::uint8_t> bytes;
  if (!info.Encode(bytes)) {
    D::Error("Quarn ExtendService.ReportExcute encode error");
    return -1;
  }
  return nimbra_quarn_extend_ReportExcute(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::int64_t ExtendService::Vote(std::int32_t voteId, std::string_view data, std::int32_t setId) {
  // The record outlives the call, so each of these fields is set every time; otherwise a value
  // from the previous vote would be sent again.
  _voteRecord.vote_id = voteId;
  _voteRecord.data = data;
  _voteRecord.set_id = setId;
  std::vector<std::uint8_t> bytes;
  // Gives the caller the same -1 as a failed report, but without a log entry.
  if (!_voteRecord.Encode(bytes)) return -1;
  return nimbra_quarn_extend_Vote(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::int64_t ExtendService::GetVoteResult(std::int32_t setId) { return nimbra_quarn_extend_GetVoteResult(setId); }

bool ExtendService::DeliverBuffer(std::string_view method, const ReplyBytes* bytes) {
  // Built once and shared by later calls. The names are the keys that replies are matched by, and
  // the array size has to grow with a new row.
  static const std::array<BufferReply<ExtendService>, 4> replies{{
      {"OnSorvexInstructionProc", &ExtendService::OnSorvexInstructionProc},
      {"OnReportExcuteProc", &ExtendService::OnReportExcuteProc},
      {"OnVoteProc", &ExtendService::OnVoteProc},
      {"OnGetVoteResultProc", &ExtendService::OnGetVoteResultProc},
  }};
  return DeliverReply(*this, replies, method, bytes);
}

void ExtendService::OnSorvexInstructionProc(const ReplyBytes* bytes) {
  D::Log("OnSorvexInstructionProc");
  if (bytes == nullptr) {
    D::Error("OnSorvexInstructionProc data is null");
    return;
  }
  // Decoding is skipped when nobody listens, so a malformed instruction is logged as such just
  // when there is a subscriber.
  if (!SorvexInstructionEvent.HasSubscribers()) return;
  SorvexResponse response;
  if (!response.Decode(std::span<const std::uint8_t>(*bytes))) {
    D::Error("OnSorvexInstructionProc Decode Error");
    return;
  }
  SorvexInstructionEvent.Invoke(response);
}

void ExtendService::OnReportExcuteProc(const ReplyBytes* bytes) {
  RaiseReply<ReportResponse>("OnReportExcuteProc", bytes, ReportExcuteEvent);
}

void ExtendService::OnVoteProc(const ReplyBytes* bytes) {
  if (bytes == nullptr || !VoteEvent.HasSubscribers()) return;
  // Subscribers get a reference to the member that the next vote reply is decoded into, so one
  // that needs the result later must copy it.
  if (DecodeReply("OnVoteProc", bytes, _voteResponse)) VoteEvent.Invoke(_voteResponse);
}

void ExtendService::OnGetVoteResultProc(const ReplyBytes* bytes) {
  // Without bytes or without a subscriber the reply is dropped silently and the stored result
  // stays as it was.
  if (bytes == nullptr || !GetVoteResultEvent.HasSubscribers()) return;
  if (DecodeReply("OnGetVoteResultProc", bytes, _getVoteResultResponse)) GetVoteResultEvent.Invoke(_getVoteResultResponse);
}

}  // namespace Quarn
