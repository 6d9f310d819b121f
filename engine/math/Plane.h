#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; normal is unit length and points to the positive side.
struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.0f;

  // Default is the ground plane y = 0, facing up.
  constexpr Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // The normal is Cross(b - a, c - a): it faces the side from which a, b, c turn clockwise.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
  }
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    SetNormalAndPosition(Vector3::Cross(b - a, c - a), a);
  }

  // Signed: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  // True on the positive side; points on the plane are not.
  constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  // True when the ray crosses the plane ahead of its origin; enter is the distance along it. A parallel
  // ray gives false with enter 0; a crossing behind gives false with enter negative.
  bool Raycast(const Ray& ray, float& enter) const;

  constexpr void Flip() {
    normal = -normal;
    distance = -distance;
  }
  constexpr Plane flipped() const {
    Plane p = *this;
    p.Flip();
    return p;
  }
  // Moves the plane by translation (its points all shift by it).
  constexpr void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }
  static constexpr Plane Translate(Plane plane, const Vector3& translation) {
    plane.Translate(translation);
    return plane;
  }
};

// "(normal:(0.00, 1.00, 0.00), distance:0.00)".
std::string ToString(const Plane& plane, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace engine
