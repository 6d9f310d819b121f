#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/services/cloud/QuarnTypes.h"

namespace Quarn {

// The cloud-profile library's profile service, standing in for the native library: it keeps what it is
// sent and answers each flush on the main thread during the next frame, with `nextFlushResult`.
class ProfileService {
 public:
  QuarnErrorCode nextFlushResult = QuarnErrorCode::Success;

  // Sends the bytes as the player's cloud file; the reply comes later through QuarnAdapter.
  void FlushRemoteData(const std::uint8_t* bytes, int length);

  // The texts flushed so far, oldest first.
  const std::vector<std::string>& flushedFiles() const { return _flushed; }
  std::size_t pendingReplies() const { return _pending.size(); }
  // Hands every waiting reply to the adapter.
  void DeliverReplies();

 private:
  std::vector<std::string> _flushed;
  std::deque<FlushDataResponseInfo> _pending;
  std::int64_t _nextAsyncId = 1;
};

}  // namespace Quarn
