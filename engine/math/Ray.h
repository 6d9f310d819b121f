#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A half-line. The constructor normalises direction (a zero direction stays zero); assign direction
// through SetDirection to keep it unit length.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

  void SetDirection(const Vector3& value) { direction = value.normalized(); }
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)".
std::string ToString(const Ray& ray, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace engine
