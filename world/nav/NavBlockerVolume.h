#pragma once

#include "world/nav/NavBlocker.h"

// A world-axis-aligned box around the transform's position, whatever its rotation, that no step may enter
// or leave.
class NavBlockerVolume : public NavBlocker {
 public:
  Vector3 size = Vector3::one;

  using NavBlocker::IsBlockingConnection;
  bool IsBlockingConnection(const NavFace& face1, const NavFace& face2) override;
  void SetBoundsPositionAndSize();
  const Bounds& bounds() const { return _bounds; }

  void Start() override { SetBoundsPositionAndSize(); }
  void OnEnable() override { _enabled = true; }
  void OnDisable() override { _enabled = false; }

 private:
  Bounds _bounds{Vector3::zero, Vector3::one};
  bool _enabled = false;
};

BOOST_DESCRIBE_STRUCT(NavBlockerVolume, (NavBlocker), (size))
