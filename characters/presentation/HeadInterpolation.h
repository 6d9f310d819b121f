#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Smooths a character's head: after the animation has posed the skeleton, turns the head bone toward a
// corrected orientation at a limited rate, so the head does not snap with the animation.
class HeadInterpolation : public Component {
 public:
  Ref<Transform> hatBone;
  Ref<Transform> headBone;
  float headTurnSpeed = 10.0f;  // blend rate per second

  Matrix4x4 hatOffset;  // the hat bone's pose in the head bone's frame, taken on wake
  Vector3 headUp;       // the head's left (reverse right) in this component's frame, taken on wake
  Quaternion prevLookDir{0.0f, 0.0f, 0.0f, 0.0f};  // the head rotation written last frame; zero before

  void Awake() override;
  // Runs after the animation pass has posed the head.
  void LateUpdate() override;
};

BOOST_DESCRIBE_STRUCT(HeadInterpolation, (), (hatBone, headBone, headTurnSpeed))
