#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Gives the camera on its own object an oblique orthographic projection, so depth leans the picture by an
// angle; disabled, the camera's plain projection comes back.
class FrustumModifier : public Component {
 public:
  float angle = 45.0f;  // degrees
  float zScale = 0.5f;
  float zOffset = 0.0f;

  void OnEnable() override { Apply(); }
  void OnDisable() override;

  void Apply();

 private:
  bool _reportedBadSize = false;
};

BOOST_DESCRIBE_STRUCT(FrustumModifier, (), (angle, zScale, zOffset))
