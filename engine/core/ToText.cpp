#include "engine/core/ToText.h"

#include <cmath>

namespace engine {

std::string FloatToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Floats print as floats: their own shortest round trip, not the widened double's.
  const float narrow = static_cast<float>(value);
  std::to_chars_result result = static_cast<double>(narrow) == value
                                    ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace engine
