/*
 * Provides a two-component float vector with its arithmetic, tolerant comparison, interpolation
 * and text output. The operators build new values, and the compound assignments reuse the binary
 * operators, so a formula is written only once. Length flows from sqrMagnitude through magnitude
 * to normalized, and the static forms forward to these members. Lerp limits t and hands over to
 * LerpUnclamped, just as the shorter SmoothDamp hands over to the longer one.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  // The constants are only declared here because Vector2 is still incomplete inside its own body;
  // the inline constexpr definitions follow the struct.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  // Components by index: 0 is x, 1 is y.
  constexpr float& operator[](int index) {
    // With NDEBUG defined the check disappears, and an index other than 0 then selects y.
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }

  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }
  // Needs no square root, so it stays constexpr and is the cheaper choice for comparing lengths:
  // (3, 4) gives 25, where magnitude gives 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Shorter than 1e-5 gives zero: a direction that small is noise, not a direction.
  Vector2 normalized() const {
    // The length is tested before the result is used, so a zero vector yields zero instead of NaN.
    // For (3, 4) the length is 5 and the result is (0.6, 0.8).
    const float length = magnitude();
    return length < 1e-5f ? Vector2() : Vector2(x / length, y / length);
  }
  // Changes this vector in place, whereas the static Normalize(v) returns the result and leaves v
  // alone.
  void Normalize() { *this = normalized(); }

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(const Vector2& v, float d) { return {v.x * d, v.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& v) { return {v.x * d, v.y * d}; }
  // A zero divisor is not checked and follows float rules: infinity for a non-zero component, NaN
  // for 0 / 0.
  friend constexpr Vector2 operator/(const Vector2& v, float d) { return {v.x / d, v.y / d}; }
  // Componentwise, as in Scale.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Each component has its own divisor: (6, 8) / (2, 4) gives (3, 2).
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
  constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  // Approximate: equal when the difference has a squared length below 1e-10, so values that went
  // through a little arithmetic still compare equal. Not transitive; never use as a hash key.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }

  static float Magnitude(const Vector2& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
  static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  // t outside [0, 1] is limited first, so the result stays on the segment between a and b.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t = 0 gives a for finite input, and t beyond the ends extrapolates: from (0, 0) to (10, 0), t
  // = 1.5 gives (15, 0).
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
  // Works per component, so the result may equal neither input: Min of (1, 5) and (3, 2) is (1,
  // 2). Min and Max over a set of points therefore give the corners of its bounding box.
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // The normal must be unit length, since its length enters twice. Its sign does not matter for
  // the same reason. For direction (1, -1) and normal (0, 1) the dot is -1, so (0, -2) is
  // subtracted and the result is (1, 1).
  static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
  }
  // Rotated a quarter turn counter-clockwise: (x, y) -> (-y, x).
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // Unsigned, in degrees; 0 if either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Positive counter-clockwise (from +x towards +y), in (-180, 180].
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // Runs without a speed limit by passing infinity. Take care when switching overloads: the fifth
  // argument is the time step here but the maximum speed in the longer form.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// The infinite vectors suit as starting values for a running Min or Max, as the first finite point
// replaces them.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// "(1.00, 2.00)".
std::string ToString(const Vector2& v, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine
