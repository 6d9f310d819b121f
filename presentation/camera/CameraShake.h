#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Shakes a transform by smooth noise after all per-frame updates, while `shake` is above 0. At 0 or below
// nothing is written: whoever drives the shake puts the transform back.
class CameraShake : public Component {
 public:
  float shake = 0.2f;  // overall strength
  float maxYaw = 10.0f;  // degrees
  float maxPitch = 10.0f;
  float maxRoll = 10.0f;
  float maxXOffset = 1.0f;  // world units
  float maxYOffset = 1.0f;
  float timeScale = 5.0f;
  Ref<Transform> cameraMovementTransform;
  bool useRotation = true;
  bool useTranslation = true;

  void OnEnable() override;
  void OnDisable() override;

  // Wanders smoothly within +-shake x maxValue / 2; noiseOffset keeps the channels apart.
  float GetShakeValue(float maxValue, float noiseOffset) const;
  void ApplyShake();

 private:
  int _passId = 0;
};

BOOST_DESCRIBE_STRUCT(CameraShake, (),
                      (shake, maxYaw, maxPitch, maxRoll, maxXOffset, maxYOffset, timeScale, cameraMovementTransform,
                       useRotation, useTranslation))
