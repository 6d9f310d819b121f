/*
 * Computes axis-aligned boxes, either by carrying a local box through a matrix or by enclosing a
 * set of points.
 */
#include "engine/render/WorldBounds.h"

#include <cmath>

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 center = m.MultiplyPoint3x4(local.center);
  Vector3 extents;
  // Each world extent is the sum of the local extents along the matrix's absolute rows.
  for (int row = 0; row < 3; ++row) {
    // The translation column is left out, since it moves only the centre. A quarter turn about z
    // makes extents (1, 2, 3) into (2, 1, 3).
    const float e = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                    std::fabs(m(row, 2)) * local.extents.z;
    if (row == 0) extents.x = e;
    if (row == 1) extents.y = e;
    if (row == 2) extents.z = e;
  }
  Bounds out;
  out.center = center;
  out.extents = extents;
  return out;
}

Bounds BoundsOfPoints(std::span<const Vector3> points) {
  if (points.empty()) return Bounds();
  // Starting from a real point keeps the origin out of the box.
  Vector3 low = points.front(), high = points.front();
  for (const Vector3& p : points) {
    low = Vector3::Min(low, p);
    high = Vector3::Max(high, p);
  }
  Bounds out;
  out.SetMinMax(low, high);
  return out;
}

}  // namespace engine
