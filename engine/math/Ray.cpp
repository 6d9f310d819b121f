/*
 * Formats a ray as text, giving both vectors the same number of decimals; the stream operator uses
 * the default of two.
 */
#include "engine/math/Ray.h"

#include <ostream>

namespace engine {

std::string ToString(const Ray& ray, int decimals) {
  return "Origin: " + ToString(ray.origin, decimals) + ", Dir: " + ToString(ray.direction, decimals);
}

std::ostream& operator<<(std::ostream& out, const Ray& ray) { return out << ToString(ray); }

}  // namespace engine
