#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

// Feel of a drag handle, per handle or shared through the settings service.
class DragInputConfig : public Component {
 public:
  float maxSpeed = 35.0f;  // world units per second
  bool releaseOverDistance = true;
  float offAxisReleaseDist = 1.5f;  // world units, finger off to the side of the travel
  float onAxisReleaseDist = 3.0f;   // world units, finger along the axis

  void SetSpeed(float speed) { maxSpeed = speed; }
};

// Feel of a rotate handle, per handle or shared through the settings service.
class RotateInputConfig : public Component {
 public:
  float maxAngularSpeed = 700.0f;  // degrees per second
  bool releaseOverDist = true;
  float releaseDist = 4.0f;  // world units on screen
  float pushAngle = 4.0f;    // degrees
};

BOOST_DESCRIBE_STRUCT(DragInputConfig, (), (maxSpeed, releaseOverDistance, offAxisReleaseDist, onAxisReleaseDist))
BOOST_DESCRIBE_STRUCT(RotateInputConfig, (), (maxAngularSpeed, releaseOverDist, releaseDist, pushAngle))
