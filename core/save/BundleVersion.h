#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

// A bundle version as resume files carry it: two to four non-negative numbers separated by dots (major,
// minor, build, revision). A missing build or revision is smaller than any present one, so 1.2 < 1.2.0.
struct BundleVersion {
  std::array<int, 4> parts{-1, -1, -1, -1};

  // None for anything else: one number alone, five, an empty part, a sign, a space, a number past int.
  static std::optional<BundleVersion> Parse(std::string_view text);

  friend auto operator<=>(const BundleVersion&, const BundleVersion&) = default;
};
