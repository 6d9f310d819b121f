#pragma once

#include <span>

#include "core/logging/D.h"
#include "platform/services/cloud/ZindleObject.h"

namespace Quarn {

// Decodes a reply into `record`; false when there were no bytes or they do not decode. A reply that does
// not decode is bad input from the library: logged and dropped.
template <class Record>
bool DecodeReply(const char* method, const ReplyBytes* bytes, Record& record) {
  if (bytes == nullptr) return false;
  if (record.Decode(std::span<const std::uint8_t>(*bytes))) return true;
  D::Error("china-quarn", method, "Decode Error");
  return false;
}

// Decodes a reply and raises its event with the record, unless nobody listens.
template <class Record, class Event>
void RaiseReply(const char* method, const ReplyBytes* bytes, const Event& event) {
  if (bytes == nullptr || !event.HasSubscribers()) return;
  Record record;
  if (DecodeReply(method, bytes, record)) event.Invoke(record);
}

}  // namespace Quarn
