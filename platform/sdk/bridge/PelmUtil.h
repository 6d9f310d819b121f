#pragma once

#include <string_view>

namespace Pelm {

// The SDK bridge's log lines, each beginning with its tag. Writing a line never throws.
class PelmUtil {
 public:
  static constexpr std::string_view LogTag = "PelmBridge";

  // An information line: the tag, ":" and the message; if that cannot be written, the failure's message
  // as an error line instead.
  static void Log(std::string_view msg) noexcept;
  // An error line of the same form.
  static void LogError(std::string_view msg) noexcept;
};

}  // namespace Pelm
