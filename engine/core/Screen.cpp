/*
 * Keeps the screen's size, density and safe area in static fields and works out the safe area anew
 * on each request from the current size, so a resize needs no update step.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
  // Zero, negative and NaN values fail this test and leave the old density.
  if (dpi > 0.0f) _dpi = dpi;
}

Rect Screen::safeArea() {
  const float w = static_cast<float>(_width), h = static_cast<float>(_height);
  switch (_safeAreaKind) {
    case SafeArea::Whole:
      break;
    case SafeArea::Rectangle: {
      const float x0 = std::clamp(_safeArea.xMin(), 0.0f, w);
      const float y0 = std::clamp(_safeArea.yMin(), 0.0f, h);
      // Clamping from x0 and y0 up keeps the size from going negative.
      const float x1 = std::clamp(_safeArea.xMax(), x0, w);
      const float y1 = std::clamp(_safeArea.yMax(), y0, h);
      return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    case SafeArea::Insets: {
      const float left = std::clamp(_insets[0], 0.0f, w), right = std::clamp(_insets[2], 0.0f, w);
      const float bottom = std::clamp(_insets[1], 0.0f, h), top = std::clamp(_insets[3], 0.0f, h);
      // Width 1080 with left 700 and right 600 gives x = min(700, 480) = 480 and a width of 0,
      // since 1080 - 600 - 700 is below zero.
      const float x = std::min(left, w - right), y = std::min(bottom, h - top);
      return Rect(x, y, std::max(0.0f, w - right - left), std::max(0.0f, h - top - bottom));
    }
  }
  return Rect(0.0f, 0.0f, w, h);
}

void Screen::SetSafeArea(const Rect& area) {
  _safeAreaKind = area.width > 0.0f && area.height > 0.0f ? SafeArea::Rectangle : SafeArea::Whole;
  _safeArea = area;
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  _insets[0] = std::max(0.0f, left);
  _insets[1] = std::max(0.0f, bottom);
  _insets[2] = std::max(0.0f, right);
  _insets[3] = std::max(0.0f, top);
  _safeAreaKind = SafeArea::Insets;
}

void Screen::ResetSafeArea() { _safeAreaKind = SafeArea::Whole; }

void Screen::Reset() {
  _width = 1080;
  _height = 1920;
  _dpi = 96.0f;
  _safeAreaKind = SafeArea::Whole;
  _safeArea = Rect();
}

}  // namespace engine
