#pragma once

#include <initializer_list>
#include <string>

// Number formatting shared by the ToString functions of the maths types.
namespace engine::math_text {

// Fixed-point with the given decimals; a value that prints as zero never shows a minus sign.
std::string Fixed(float value, int decimals);
// "(a, b, c)" from Fixed values.
std::string Tuple(std::initializer_list<float> values, int decimals);

}  // namespace engine::math_text
