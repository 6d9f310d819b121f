#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box by centre and half-size. All tests are inclusive of the faces.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // size is the full edge lengths, not the half-size.
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }
  void SetMin(const Vector3& value) { SetMinMax(value, max()); }
  void SetMax(const Vector3& value) { SetMinMax(min(), value); }

  bool Contains(const Vector3& point) const;
  // Grows to take in the point or box; never shrinks.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // amount is added to the size (half on each side).
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
  // Touching boxes intersect.
  bool Intersects(const Bounds& other) const;
  bool IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
  }
  // distance is how far along the ray it enters the box: 0 when the origin is inside; 0 on a miss.
  // A box wholly behind the origin is a miss.
  bool IntersectRay(const Ray& ray, float& distance) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from point to the box; 0 inside.
  float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

// "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)".
std::string ToString(const Bounds& bounds, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine
