#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w). Euler angles are degrees applied about z, then x, then y,
// so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// Positive angles turn forward towards right about up, up towards forward about right, and right towards
// up about forward.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Default is the identity rotation, not the zero quaternion.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static const Quaternion identity;

  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 4);
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 4);
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
  }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  // Degrees, each in [0, 360). At gimbal lock (x at 90 or 270) the roll is folded into y and z reads 0.
  Vector3 eulerAngles() const;
  // The zero quaternion normalises to identity.
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees [0, 360] and unit axis; for no rotation the axis is right.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // Applies b first, then a.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  constexpr Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
  // Rotates v; q must be unit length.
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 axis(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
  }
  // Same rotation: q and -q are equal. Tolerates the drift of a few float operations.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // A zero axis gives identity; the axis need not be unit length.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Turns +z onto forward with +y as close to upwards as it can be: right = normalize(cross(upwards, forward)).
  // A zero forward gives identity. When forward is parallel to upwards (or upwards is zero) there is no such
  // roll; the result is then the shortest turn of +z onto forward, so looking straight down has +z as up.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // Shortest turn of from onto to; a half turn goes about an arbitrary perpendicular. Zero vectors give identity.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The inverse rotation; for a non-unit quaternion the true inverse (the zero quaternion gives identity).
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Normalize(const Quaternion& q);
  // Degrees in [0, 180]; 0 whenever a == b.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Slerp and Lerp take the shorter way round; Lerp is the normalised linear blend.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta; never past to. A negative step turns away.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// "(0.00000, 0.00000, 0.00000, 1.00000)".
std::string ToString(const Quaternion& q, int decimals = 5);
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
