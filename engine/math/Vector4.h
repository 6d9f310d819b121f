#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
  // A point for a 4x4 matrix is Vector4(p, 1), a direction Vector4(d, 0).
  constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
  // z = w = 0.
  constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}
  // w = 0.
  constexpr explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static const Vector4 zero;
  static const Vector4 one;
  static const Vector4 positiveInfinity;
  static const Vector4 negativeInfinity;

  // Components by index: 0 is x ... 3 is w.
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
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Shorter than 1e-5 gives zero.
  Vector4 normalized() const {
    const float length = magnitude();
    return length < 1e-5f ? Vector4() : Vector4(x / length, y / length, z / length, w / length);
  }
  void Normalize() { *this = normalized(); }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vector4 operator*(const Vector4& v, float d) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& v) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
  friend constexpr Vector4 operator/(const Vector4& v, float d) { return {v.x / d, v.y / d, v.z / d, v.w / d}; }
  constexpr Vector4& operator+=(const Vector4& v) { return *this = *this + v; }
  constexpr Vector4& operator-=(const Vector4& v) { return *this = *this - v; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  // Approximate, like Vector3: squared length of the difference below 1e-10.
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }

  static float Magnitude(const Vector4& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
  static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  // Zero when b is zero.
  static Vector4 Project(const Vector4& a, const Vector4& b);
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// "(1.00, 2.00, 3.00, 4.00)".
std::string ToString(const Vector4& v, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace engine
