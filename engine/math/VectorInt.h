#pragma once

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Grid cells and pixel coordinates. Equality is exact, so these work as hash keys.
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x, int y) : x(x), y(y) {}
  constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  static const Vector2Int zero;
  static const Vector2Int one;
  static const Vector2Int up;
  static const Vector2Int down;
  static const Vector2Int left;
  static const Vector2Int right;

  constexpr int& operator[](int index) {
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }
  constexpr int operator[](int index) const {
    assert(index >= 0 && index < 2);
    return index == 0 ? x : y;
  }

  constexpr int sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(static_cast<float>(x) * x + static_cast<float>(y) * y); }

  friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2Int operator-(const Vector2Int& v) { return {-v.x, -v.y}; }
  friend constexpr Vector2Int operator*(const Vector2Int& v, int d) { return {v.x * d, v.y * d}; }
  friend constexpr Vector2Int operator*(int d, const Vector2Int& v) { return {v.x * d, v.y * d}; }
  friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
  constexpr Vector2Int& operator+=(const Vector2Int& v) { return *this = *this + v; }
  constexpr Vector2Int& operator-=(const Vector2Int& v) { return *this = *this - v; }
  constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
  friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;

  static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
  static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return a * b; }
  static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // Each component clamped into [min, max].
  constexpr void Clamp(const Vector2Int& min, const Vector2Int& max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
  }

  // From floats: the rounding is always named, never implied. RoundToInt ties to even.
  static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
  static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
  // z = 0.
  constexpr explicit Vector3Int(const Vector2Int& v) : x(v.x), y(v.y) {}
  constexpr explicit operator Vector2Int() const { return {x, y}; }
  constexpr explicit operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  static const Vector3Int zero;
  static const Vector3Int one;
  static const Vector3Int up;
  static const Vector3Int down;
  static const Vector3Int left;
  static const Vector3Int right;
  static const Vector3Int forward;
  static const Vector3Int back;

  constexpr int& operator[](int index) {
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
  }
  constexpr int operator[](int index) const {
    assert(index >= 0 && index < 3);
    return index == 0 ? x : (index == 1 ? y : z);
  }

  constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const {
    return std::sqrt(static_cast<float>(x) * x + static_cast<float>(y) * y + static_cast<float>(z) * z);
  }

  friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3Int operator*(const Vector3Int& v, int d) { return {v.x * d, v.y * d, v.z * d}; }
  friend constexpr Vector3Int operator*(int d, const Vector3Int& v) { return {v.x * d, v.y * d, v.z * d}; }
  friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  constexpr Vector3Int& operator+=(const Vector3Int& v) { return *this = *this + v; }
  constexpr Vector3Int& operator-=(const Vector3Int& v) { return *this = *this - v; }
  constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
  friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;

  static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
  static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) { return a * b; }
  static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  constexpr void Clamp(const Vector3Int& min, const Vector3Int& max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
    z = Mathf::Clamp(z, min.z, max.z);
  }

  static Vector3Int RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }
  static Vector3Int FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

// "(1, 2)" and "(1, 2, 3)".
std::string ToString(const Vector2Int& v);
std::string ToString(const Vector3Int& v);
std::ostream& operator<<(std::ostream& out, const Vector2Int& v);
std::ostream& operator<<(std::ostream& out, const Vector3Int& v);

namespace math_detail {
// Mixes every bit of every component; neighbouring cells must not collide in bulk.
constexpr std::size_t HashInts(std::initializer_list<int> values) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int v : values) {
    h ^= static_cast<std::uint32_t>(v);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return static_cast<std::size_t>(h);
}
}  // namespace math_detail

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
  std::size_t operator()(const engine::Vector2Int& v) const noexcept {
    return engine::math_detail::HashInts({v.x, v.y});
  }
};

template <>
struct std::hash<engine::Vector3Int> {
  std::size_t operator()(const engine::Vector3Int& v) const noexcept {
    return engine::math_detail::HashInts({v.x, v.y, v.z});
  }
};
