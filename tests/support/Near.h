#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Math.h"

// Tolerant comparisons for every test: the types' own == are deliberately loose, so tests that pin a value
// compare with an explicit tolerance and print both values on failure.
namespace engine::test {

inline ::testing::AssertionResult Near(float actual, float expected, float tolerance = 1e-5f) {
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

template <class V>
::testing::AssertionResult NearVector(const V& actual, const V& expected, float tolerance, int count) {
  for (int i = 0; i < count; ++i) {
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure()
             << ToString(actual, 6) << " is not within " << tolerance << " of " << ToString(expected, 6);
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Vector2& a, const Vector2& e, float tolerance = 1e-5f) {
  return NearVector(a, e, tolerance, 2);
}
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& e, float tolerance = 1e-5f) {
  return NearVector(a, e, tolerance, 3);
}
inline ::testing::AssertionResult Near(const Vector4& a, const Vector4& e, float tolerance = 1e-5f) {
  return NearVector(a, e, tolerance, 4);
}
inline ::testing::AssertionResult Near(const Color& a, const Color& e, float tolerance = 1e-5f) {
  return NearVector(a, e, tolerance, 4);
}

// Same rotation (q and -q alike), within tolerance degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
  // The angle of the relative rotation, in double: acos of a float dot cannot resolve small angles.
  const double ax = actual.x, ay = actual.y, az = actual.z, aw = actual.w;
  const double ex = expected.x, ey = expected.y, ez = expected.z, ew = expected.w;
  const double rx = ew * ax - ex * aw - ey * az + ez * ay;
  const double ry = ew * ay - ey * aw - ez * ax + ex * az;
  const double rz = ew * az - ez * aw - ex * ay + ey * ax;
  const double rw = ew * aw + ex * ax + ey * ay + ez * az;
  const double degrees =
      2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) * 180.0 / 3.14159265358979323846;
  if (degrees <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(actual) << " differs from " << ToString(expected) << " by "
                                       << degrees << " degrees";
}

inline ::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << "element " << i << " differs:\n"
                                           << ToString(actual) << "vs\n"
                                           << ToString(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

// Angles in degrees, equal modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
  if (std::fabs(Mathf::DeltaAngle(actual, expected)) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

// Channels within `tolerance` steps of each other (rounding of blends and shading), alpha within its own.
inline ::testing::AssertionResult Near(const Color32& actual, const Color32& expected, int tolerance, int alphaTolerance) {
  auto off = [](int a, int b, int within) { return a - b > within || b - a > within; };
  if (off(actual.r, expected.r, tolerance) || off(actual.g, expected.g, tolerance) ||
      off(actual.b, expected.b, tolerance) || off(actual.a, expected.a, alphaTolerance))
    return ::testing::AssertionFailure() << ToString(actual) << " is not " << ToString(expected);
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult Near(const Color32& actual, const Color32& expected, int tolerance = 1) {
  return Near(actual, expected, tolerance, tolerance);
}

// Each coordinate within tolerance, as an expectation; `what` names the value in the failure.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f,
                       const std::string& what = "") {
  EXPECT_TRUE(Near(actual, expected, tolerance)) << what;
}

}  // namespace engine::test
