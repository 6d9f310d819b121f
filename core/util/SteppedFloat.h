#pragma once

#include <cmath>

// What the authoring inspector knows of a stepped float setting: values snap to whole steps, within the
// range when one is given (min below max).
struct SteppedFloat {
  float _min = 0.0f;
  float _max = 0.0f;
  float _step = 0.0f;

  explicit SteppedFloat(float step) : _step(step) {}
  SteppedFloat(float min, float max, float step) : _min(min), _max(max), _step(step) {}

  // The nearest whole step (ties to even), clamped to the range. A step that is not positive snaps nothing.
  float Snap(float value) const {
    if (_step > 0.0f) value = std::nearbyint(value / _step) * _step;
    if (_min < _max) value = value < _min ? _min : (value > _max ? _max : value);
    return value;
  }
};
