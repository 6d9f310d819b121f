// Fuzzes the decoder of the cloud library's records: any bytes decode or fail without harm, and a record
// that decodes encodes to bytes that decode back to the same encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/services/cloud/QuarnRecords.h"

namespace {

using namespace Quarn;

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size) {
  Record record;
  if (!record.Decode(data, size)) return;
  std::vector<std::uint8_t> first;
  if (!record.Encode(first)) std::abort();
  Record again;
  if (!again.Decode(std::span<const std::uint8_t>(first))) std::abort();
  std::vector<std::uint8_t> second;
  if (!again.Encode(second) || second != first) std::abort();
}

// The first byte picks the record, so inputs can specialise.
using Decoder = void (*)(const std::uint8_t*, std::size_t);
constexpr Decoder kDecoders[] = {
    RoundTrip<QuarnResult>,           RoundTrip<InitializeInfo>,         RoundTrip<QuarnLoginRet>,
    RoundTrip<QuarnAccountInfo>,      RoundTrip<WakeupRet>,              RoundTrip<FlushDataResponseInfo>,
    RoundTrip<LoadDataResponseInfo>,  RoundTrip<GetProfilesResponse>,    RoundTrip<RemoveProfileResponse>,
    RoundTrip<SyncProfileProgress>,   RoundTrip<SorvexResponse>,         RoundTrip<ReportExcuteInfo>,
    RoundTrip<ReportResponse>,        RoundTrip<VoteRecord>,             RoundTrip<VoteResponse>,
    RoundTrip<GetVoteResultResponse>, RoundTrip<Action>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kDecoders[data[0] % std::size(kDecoders)](data + 1, size - 1);
  return 0;
}
