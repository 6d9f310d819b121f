/*
 * Blocks nothing by default, and answers an edge query through the face test of the two owning
 * faces.
 */
#include "world/nav/NavBlocker.h"

#include "world/nav/NavFace.h"

bool NavBlocker::IsBlockingConnection(const NavFace& /*face1*/, const NavFace& /*face2*/) { return false; }

bool NavBlocker::IsBlockingConnection(const NavEdge& edgeA, const NavEdge& edgeB) {
  return IsBlockingConnection(*edgeA.navFace, *edgeB.navFace);
}
