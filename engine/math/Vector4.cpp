#include "engine/math/Vector4.h"

#include <limits>
#include <ostream>

#include "engine/math/MathText.h"
#include "engine/math/VectorOps.h"

namespace engine {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
  const float sqrLength = Dot(b, b);
  if (sqrLength < std::numeric_limits<float>::min()) return zero;
  return b * (Dot(a, b) / sqrLength);
}

std::string ToString(const Vector4& v, int decimals) { return math_text::Tuple({v.x, v.y, v.z, v.w}, decimals); }

std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << ToString(v); }

}  // namespace engine
