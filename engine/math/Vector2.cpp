#include "engine/math/Vector2.h"

#include <ostream>

#include "engine/math/MathText.h"
#include "engine/math/VectorOps.h"

namespace engine {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) { return vector_ops::ClampMagnitude(v, maxLength); }

// atan2 of cross and dot stays accurate for nearly parallel vectors, where acos of the dot does not.
float Vector2::Angle(const Vector2& from, const Vector2& to) {
  const float cross = from.x * to.y - from.y * to.x;
  return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  float cross = from.x * to.y - from.y * to.x;
  if (cross == 0.0f) cross = 0.0f;  // a negative zero would turn a half turn into -180
  return std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string ToString(const Vector2& v, int decimals) { return math_text::Tuple({v.x, v.y}, decimals); }

std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << ToString(v); }

}  // namespace engine
