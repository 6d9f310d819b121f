/*
 * Intersects rays with planes and formats planes as text.
 */
#include "engine/math/Plane.h"

#include <ostream>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float alongNormal = Vector3::Dot(ray.direction, normal);
  if (Mathf::Approximately(alongNormal, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // Signed height over the rate of approach: height 5 with alongNormal -1 gives 5. An origin on
  // the plane gives 0, which counts as a miss.
  enter = -GetDistanceToPoint(ray.origin) / alongNormal;
  return enter > 0.0f;
}

std::string ToString(const Plane& plane, int decimals) {
  return "(normal:" + ToString(plane.normal, decimals) + ", distance:" + math_text::Fixed(plane.distance, decimals) +
         ")";
}

std::ostream& operator<<(std::ostream& out, const Plane& plane) { return out << ToString(plane); }

}  // namespace engine
