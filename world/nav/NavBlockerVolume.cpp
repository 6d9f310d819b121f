/*
 * Blocks a connection when either face's position, or both, lies in the box, which is refitted to
 * the transform and size before each test.
 */
#include "world/nav/NavBlockerVolume.h"

#include "world/nav/NavFace.h"

bool NavBlockerVolume::IsBlockingConnection(const NavFace& face1, const NavFace& face2) {
  if (!_enabled) return false;
  SetBoundsPositionAndSize();
  return _bounds.Contains(face1.worldPosition) || _bounds.Contains(face2.worldPosition);
}

void NavBlockerVolume::SetBoundsPositionAndSize() {
  _bounds.center = transform()->position();
  _bounds.SetSize(size);
}
