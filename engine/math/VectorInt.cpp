#include "engine/math/VectorInt.h"

#include <ostream>

namespace engine {

namespace {

std::string IntTuple(std::initializer_list<int> values) {
  std::string text = "(";
  for (int v : values) {
    if (text.size() > 1) text += ", ";
    text += std::to_string(v);
  }
  text += ')';
  return text;
}

}  // namespace

std::string ToString(const Vector2Int& v) { return IntTuple({v.x, v.y}); }
std::string ToString(const Vector3Int& v) { return IntTuple({v.x, v.y, v.z}); }

std::ostream& operator<<(std::ostream& out, const Vector2Int& v) { return out << ToString(v); }
std::ostream& operator<<(std::ostream& out, const Vector3Int& v) { return out << ToString(v); }

}  // namespace engine
