#pragma once

#include <boost/describe.hpp>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/sensors/CharacterNavDetector.h"
#include "core/Prelude.h"
#include "movers/props/PropInputs.h"

// Tilts about its forward axis under the characters standing on it: a rider one unit out tilts it by
// minAngle, further out by sensitivity degrees a unit more, never past maxAngle.
class SeesawController : public Component {
 public:
  float speed = 90.0f;  // degrees per second
  float sensitivity = 5.0f;
  float minAngle = 15.0f;
  float maxAngle = 30.0f;
  Ref<CharacterNavDetector> detector;
  Ref<BaseCharacterLocomotion> char1;
  Ref<BaseCharacterLocomotion> char2;

  void Update() override;
  // The signed tilt for the riders' summed distance m along the local x axis.
  float TiltFor(float m) const;

 private:
  MissingInput _missing;
};

BOOST_DESCRIBE_STRUCT(SeesawController, (), (speed, sensitivity, minAngle, maxAngle, detector, char1, char2))
