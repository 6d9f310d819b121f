/*
 * Reads dotted version text part by part and returns a version only if every part is valid.
 */
#include "core/save/BundleVersion.h"

#include <charconv>

std::optional<BundleVersion> BundleVersion::Parse(std::string_view text) {
  BundleVersion version;
  std::size_t count = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // The count is tested before the write below, so a fifth part cannot pass the array's end.
    if (count == version.parts.size() || part.empty()) return std::nullopt;
    // from_chars would accept a minus sign.
    for (const char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    version.parts[count++] = value;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (count < 2) return std::nullopt;
  return version;
}
