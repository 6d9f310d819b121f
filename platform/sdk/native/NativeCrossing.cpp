/*
 * Turns optional texts and byte arrays into the pointers and counts of a C call, and
 * library-allocated texts back into owned strings. The none flag, not emptiness, decides whether a
 * pointer is null.
 */
#include "platform/sdk/native/NativeCrossing.h"

#include <cstdlib>
#include <limits>

#include "platform/sdk/bridge/PelmUtil.h"

namespace Pelm {

namespace {
// What an empty array points at: a byte the library may be handed but never reads, since its count is 0.
constexpr std::uint8_t kNoBytes = 0;
}  // namespace

const std::uint8_t* PelmBytes::data() const {
  if (_none) return nullptr;
  return _bytes.empty() ? &kNoBytes : _bytes.data();
}

NativeTextCopy::NativeTextCopy(const PelmText& text) : _none(text.none()), _copy(text.view()) {}

std::optional<std::string> TakeNativeText(char* text) {
  if (text == nullptr) return std::nullopt;
  std::optional<std::string> copy;
  try {
    copy.emplace(text);
  } catch (...) {
    // The copy can throw when memory runs out, so the text is freed on this path too before the
    // exception goes on.
    std::free(text);
    throw;
  }
  std::free(text);
  return copy;
}

std::int32_t CrossedByteCount(const PelmBytes& bytes, std::int32_t count, std::string_view entry) {
  const std::size_t size = bytes.size();
  // The size is capped before the cast, which therefore cannot overflow. With 10 bytes, a count of
  // 12 crosses as 10 and -1 as 0.
  const std::int32_t largest = size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                                   ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(size);
  if (count >= 0 && count <= largest) return count;
  const std::int32_t kept = count < 0 ? 0 : largest;
  PelmUtil::LogError(std::string(entry) + ": a count of " + std::to_string(count) + " for " +
                     (bytes.none() ? std::string("no bytes") : std::to_string(size) + " bytes") + " crosses as " +
                     std::to_string(kept));
  return kept;
}

}  // namespace Pelm
