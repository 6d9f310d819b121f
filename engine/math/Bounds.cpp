/*
 * Box tests and growth for a box stored as centre and half-size. Each test first derives the two
 * corners with min() and max() and then compares axis by axis. Encapsulate works on corners as
 * well and converts back through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <ostream>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Boxes overlap only when their intervals overlap on all three axes; one separated axis is enough
// to reject.
bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max();
  const Vector3 otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Set before any return, so a miss reports 0.
  distance = 0.0f;
  const Vector3 lo = min(), hi = max();
  float enter = Mathf::NegativeInfinity;
  float exit = Mathf::Infinity;
  // Slabs: the ray is inside the box while it is inside all three pairs of planes at once.
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    // A ray parallel to this pair of planes never crosses them, and dividing could give 0 / 0, so
    // the origin alone decides.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float near = (lo[axis] - o) / d;
    float far = (hi[axis] - o) / d;
    // A negative direction meets the high plane first.
    if (near > far) std::swap(near, far);
    enter = Mathf::Max(enter, near);
    exit = Mathf::Min(exit, far);
    if (enter > exit) return false;
  }
  if (exit < 0.0f) return false;
  // enter is negative when the origin is inside. From x = -5 along +1, a box spanning -1..1 gives
  // enter 4 and exit 6.
  distance = Mathf::Max(enter, 0.0f);
  return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

std::string ToString(const Bounds& bounds, int decimals) {
  return "Center: " + ToString(bounds.center, decimals) + ", Extents: " + ToString(bounds.extents, decimals);
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) { return out << ToString(bounds); }

}  // namespace engine
