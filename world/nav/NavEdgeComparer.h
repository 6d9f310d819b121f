#pragma once

#include "world/nav/NavEdge.h"

// Orders edges by face camera depth, nearest first, at a resolution of 0.001. Not transitive at that
// resolution, so nothing sorts with it: the sorts order by exact depth.
class NavEdgeComparer {
 public:
  int Compare(const NavEdge& a, const NavEdge& b) const {
    return static_cast<int>((a.faceCameraDepth - b.faceCameraDepth) * 1000.0f);
  }
};
