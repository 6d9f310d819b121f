#pragma once

namespace Keelset {

struct LogFilters {
  // First word of the studio package's error lines.
  static constexpr const char* QuillonCommon = "QUILLON_COMMON:";
};

}  // namespace Keelset
