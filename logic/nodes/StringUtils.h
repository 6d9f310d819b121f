#pragma once

#include <string>

namespace GameLogic {

struct StringUtils {
  static constexpr const char* NBSP = "\u00A0";
  static constexpr const char* NARROW_NBSP = "\u202F";
  // "_" to spaces, first letter upper-cased, a space before each capital that follows a lower-case letter.
  static std::string SplitCamelCase(const std::string& text);
};

struct TimeUtils {
  static constexpr float deltaTime = 1.0f / 60.0f;
};

}  // namespace GameLogic
