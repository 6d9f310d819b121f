#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

// A damped spring that settles a poked translating mover on a whole unit. Stepped once per frame with the
// engine's fixed physics step, not the frame time.
class WobbleMotion {
 public:
  float followSpringConstant = 100.0f;  // 1/s^2
  float damping = 0.7f;                 // ratio
  float initVelocity = 3.0f;            // units/s
  float epsilon = 0.05f;
  float targetDisplacement = 0.0f;

  void Begin(float target, float current, float min, float max);
  // One step of dt seconds; returns the displacement.
  float Advance(float dt);
  bool Stationary() const;
  float CalculateDamping() const { return damping * Mathf::Sqrt(followSpringConstant); }

  float velocity() const { return _previousVelocity; }
  float currentDisplacement() const { return _currentDisplacement; }

 private:
  float _previousVelocity = 0.0f;
  float _currentDisplacement = 0.0f;
  float _minDisplacement = 0.0f;
  float _maxDisplacement = 0.0f;
};

BOOST_DESCRIBE_STRUCT(WobbleMotion, (), (followSpringConstant, damping, initVelocity, epsilon, targetDisplacement))
