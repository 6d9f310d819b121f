#include "engine/math/VectorInt.h"

#include <ostream>

namespace engine {

std::string ToString(const Vector2Int& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

std::string ToString(const Vector3Int& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::ostream& operator<<(std::ostream& out, const Vector2Int& v) { return out << ToString(v); }
std::ostream& operator<<(std::ostream& out, const Vector3Int& v) { return out << ToString(v); }

}  // namespace engine
