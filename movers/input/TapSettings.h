#pragma once

#include <boost/describe.hpp>

// Limits of a tap. Velocities are in world units per second, measured on screen.
struct TapSettings {
  float maxDuration = 0.3f;
  float maxVelocity = 4.0f;
  float maxDistance = 1.0f;  // kept with the settings; the distance limit is one world unit
  int numTaps = 1;
};
BOOST_DESCRIBE_STRUCT(TapSettings, (), (maxDuration, maxVelocity, maxDistance, numTaps))
