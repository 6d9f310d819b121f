#pragma once

#include "world/nav/NavBlocker.h"

// A rectangle in the transform's local x-y plane, centred on it, that no step may cross.
class NavBlockerPlane : public NavBlocker {
 public:
  float width = 1.0f;  // local units
  float height = 1.0f;

  using NavBlocker::IsBlockingConnection;
  bool IsBlockingConnection(const NavFace& face1, const NavFace& face2) override;
  bool IsBlockingConnection(const NavEdge& edgeA, const NavEdge& edgeB) override;
  // Both points already in the blocker's local frame. Ends on or within 0.01 of the plane never block.
  bool IsBlockedConnection(const Vector3& a, const Vector3& b) const;

  static inline const Color _planeColor{1.0f, 0.0f, 0.0f, 0.3f};  // editor drawing
};

BOOST_DESCRIBE_STRUCT(NavBlockerPlane, (NavBlocker), (width, height))
