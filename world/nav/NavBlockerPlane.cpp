/*
 * Tells whether the straight step between two faces or edges pierces a bounded rectangle. Both
 * ends are brought into the blocker's local frame and handed to one shared test; an inactive
 * blocker stops nothing.
 */
#include "world/nav/NavBlockerPlane.h"

#include <cmath>

#include "world/nav/NavFace.h"

bool NavBlockerPlane::IsBlockingConnection(const NavFace& face1, const NavFace& face2) {
  if (!isActiveAndEnabled()) return false;
  return IsBlockedConnection(transform()->InverseTransformPoint(face1.worldPosition),
                             transform()->InverseTransformPoint(face2.worldPosition));
}

bool NavBlockerPlane::IsBlockingConnection(const NavEdge& edgeA, const NavEdge& edgeB) {
  if (!isActiveAndEnabled()) return false;
  return IsBlockedConnection(transform()->InverseTransformPoint(edgeA.worldPosition),
                             transform()->InverseTransformPoint(edgeB.worldPosition));
}

bool NavBlockerPlane::IsBlockedConnection(const Vector3& a, const Vector3& b) const {
  if ((a.z >= 0.0f) == (b.z >= 0.0f)) return false;
  if (std::fabs(a.z) < 0.01f || std::fabs(b.z) < 0.01f) return false;
  // The ends lie on opposite sides here, so the divisor is not zero. From z = -1 to z = 3, t is
  // 0.25: the crossing is a quarter of the way along.
  const float t = -a.z / (b.z - a.z);
  const float x = a.x + t * (b.x - a.x);
  const float y = a.y + t * (b.y - a.y);
  return -width / 2.0f < x && x < width / 2.0f && -height / 2.0f < y && y < height / 2.0f;
}
