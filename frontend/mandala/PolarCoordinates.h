#pragma once

#include <boost/describe/class.hpp>
#include <cmath>

#include "core/Prelude.h"

// A position in the mandala's plane as a distance and a signed angle in degrees from +y (positive toward
// +x). Sums and differences go componentwise and never wrap the angle, so a stroke circling past the
// downward axis stays continuous.
struct PolarCoordinates {
  float distance = 0.0f;
  float angle = 0.0f;

  static Vector3 PolarToPos(float distance, float angle) {
    const float radians = angle * Mathf::Deg2Rad;
    return Vector3(distance * std::sin(radians), distance * std::cos(radians), 0.0f);
  }
  Vector3 ToPosition() const { return PolarToPos(distance, angle); }
  // Unsigned angle from +y (0..180), negated when v.x < 0.
  static float GetAngleFromPos(const Vector3& v) {
    const float unsignedAngle = Vector3::Angle(Vector3::up, v);
    return v.x < 0.0f ? -unsignedAngle : unsignedAngle;
  }
  static PolarCoordinates PosToPolar(const Vector3& v) { return {v.magnitude(), GetAngleFromPos(v)}; }
  static PolarCoordinates LimitPolarInput(PolarCoordinates polar, float maxFollowDistance) {
    polar.distance = Mathf::Clamp(polar.distance, 0.0f, maxFollowDistance);
    return polar;
  }

  friend PolarCoordinates operator+(PolarCoordinates a, PolarCoordinates b) {
    return {a.distance + b.distance, a.angle + b.angle};
  }
  friend PolarCoordinates operator-(PolarCoordinates a, PolarCoordinates b) {
    return {a.distance - b.distance, a.angle - b.angle};
  }
};
BOOST_DESCRIBE_STRUCT(PolarCoordinates, (), (distance, angle))
