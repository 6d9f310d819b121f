#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned rectangle by its minimum corner and size. Width or height may be negative (an
// "inverted" rect); only the allowInverse forms of Contains and Overlaps accept that.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;

  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Moving one edge keeps the opposite edge where it is.
  constexpr void SetXMin(float value) {
    const float oldMax = xMax();
    x = value;
    width = oldMax - x;
  }
  constexpr void SetYMin(float value) {
    const float oldMax = yMax();
    y = value;
    height = oldMax - y;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetMin(const Vector2& value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  constexpr void SetMax(const Vector2& value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }
  // Moving the position or centre keeps the size.
  constexpr void SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
  }
  constexpr void SetCenter(const Vector2& value) {
    x = value.x - width * 0.5f;
    y = value.y - height * 0.5f;
  }
  constexpr void SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
  }

  // Half-open: the minimum edges are inside, the maximum edges are not, so tiled rects never share a point.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
  constexpr bool Contains(const Vector2& point, bool allowInverse) const {
    return allowInverse ? Normalized().Contains(point) : Contains(point);
  }
  // Shared edges do not count as overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
  constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
    return allowInverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
  }

  // Normalised (0..1 across the rect) coordinates to a point and back; PointToNormalized clamps.
  constexpr Vector2 NormalizedToPoint(const Vector2& normalized) const {
    return {Mathf::LerpUnclamped(xMin(), xMax(), normalized.x), Mathf::LerpUnclamped(yMin(), yMax(), normalized.y)};
  }
  constexpr Vector2 PointToNormalized(const Vector2& point) const {
    return {Mathf::InverseLerp(xMin(), xMax(), point.x), Mathf::InverseLerp(yMin(), yMax(), point.y)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

 private:
  // The same area with non-negative width and height.
  constexpr Rect Normalized() const {
    Rect r = *this;
    if (r.width < 0.0f) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0.0f) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// "(x:1.00, y:2.00, width:3.00, height:4.00)".
std::string ToString(const Rect& rect, int decimals = 2);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace engine
