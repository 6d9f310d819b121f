/*
 * Steps a damped spring toward a target, reflecting its velocity at the displacement limits.
 */
#include "movers/motion/WobbleMotion.h"

void WobbleMotion::Begin(float target, float current, float min, float max) {
  targetDisplacement = target;
  _currentDisplacement = current;
  _minDisplacement = min;
  _maxDisplacement = max;
  _previousVelocity = initVelocity;
}

float WobbleMotion::Advance(float dt) {
  float v = _previousVelocity;
  // The velocity is updated first and the position then uses the new value; with the defaults the
  // drag factor is 0.7 * 10 = 7.
  v += dt * ((targetDisplacement - _currentDisplacement) * followSpringConstant -
             damping * Mathf::Sqrt(followSpringConstant) * v);
  _currentDisplacement += dt * v;
  if (_currentDisplacement < _minDisplacement || _currentDisplacement > _maxDisplacement) {
    _currentDisplacement = Mathf::Clamp(_currentDisplacement, _minDisplacement, _maxDisplacement);
    v = -v;
  }
  _previousVelocity = v;
  return _currentDisplacement;
}

bool WobbleMotion::Stationary() const {
  // Both tests are needed: speed is also near zero at a turning point away from the target.
  return Mathf::Abs(_previousVelocity) < epsilon && Mathf::Abs(targetDisplacement - _currentDisplacement) < epsilon;
}
