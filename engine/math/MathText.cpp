/*
 * Turns floats into fixed-point text, singly or as a bracketed list.
 */
#include "engine/math/MathText.h"

#include <algorithm>
#include <cstdio>

namespace engine::math_text {

std::string Fixed(float value, int decimals) {
  // With at most 9 decimals even the largest float needs 50 characters, so the buffer holds it.
  decimals = std::clamp(decimals, 0, 9);
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  // A negative length, snprintf's error result, becomes an empty string.
  std::string text(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
  // "-0.00" carries no information and makes logs of settled values noisy.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

// An empty list gives "()".
std::string Tuple(std::initializer_list<float> values, int decimals) {
  std::string text = "(";
  bool first = true;
  for (float v : values) {
    if (!first) text += ", ";
    text += Fixed(v, decimals);
    first = false;
  }
  text += ')';
  return text;
}

}  // namespace engine::math_text
