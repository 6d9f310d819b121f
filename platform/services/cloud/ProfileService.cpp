#include "platform/services/cloud/ProfileService.h"

#include <boost/describe/enum_to_string.hpp>

#include "core/Prelude.h"
#include "platform/services/cloud/QuarnAdapter.h"

namespace Quarn {

std::string ErrorCodeName(QuarnErrorCode code) {
  const char* name = boost::describe::enum_to_string(code, nullptr);
  return name != nullptr ? name : std::to_string(static_cast<std::int32_t>(code));
}

void ProfileService::FlushRemoteData(const std::uint8_t* bytes, int length) {
  _flushed.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length < 0 ? 0 : length));
  FlushDataResponseInfo reply;
  reply.Result.ErrorCode = nextFlushResult;
  reply.AsyncId = _nextAsyncId++;
  _pending.push_back(reply);
  // The native library answers from its own update; here the main thread's frame after the call.
  // Reached through the adapter, so a service replaced in the meantime is never touched.
  static std::uint64_t passGeneration = 0;
  Runtime& runtime = Runtime::Current();
  if (passGeneration != runtime.generation()) {
    passGeneration = runtime.generation();
    runtime.AddFramePass(FramePass::AfterLateUpdate, 1000000, [] {
      if (ProfileService* service = QuarnAdapter::Instance().profileService()) service->DeliverReplies();
    });
  }
}

void ProfileService::DeliverReplies() {
  while (!_pending.empty()) {
    const FlushDataResponseInfo reply = _pending.front();
    _pending.pop_front();
    QuarnAdapter::Instance().OnGameCloudFlush(reply);
  }
}

}  // namespace Quarn
