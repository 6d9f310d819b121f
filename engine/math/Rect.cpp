/*
 * Formats a rect as text with the same number of decimals for all four fields; the stream operator
 * relies on the default of two.
 */
#include "engine/math/Rect.h"

#include <ostream>

#include "engine/math/MathText.h"

namespace engine {

std::string ToString(const Rect& rect, int decimals) {
  using math_text::Fixed;
  return "(x:" + Fixed(rect.x, decimals) + ", y:" + Fixed(rect.y, decimals) + ", width:" + Fixed(rect.width, decimals) +
         ", height:" + Fixed(rect.height, decimals) + ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) { return out << ToString(rect); }

}  // namespace engine
