#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

Rect Screen::safeArea() {
  if (!_hasSafeArea) return Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
  const float x0 = std::clamp(_safeArea.xMin(), 0.0f, static_cast<float>(_width));
  const float y0 = std::clamp(_safeArea.yMin(), 0.0f, static_cast<float>(_height));
  const float x1 = std::clamp(_safeArea.xMax(), x0, static_cast<float>(_width));
  const float y1 = std::clamp(_safeArea.yMax(), y0, static_cast<float>(_height));
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Screen::SetSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

void Screen::SetSafeArea(const Rect& area) {
  _hasSafeArea = area.width > 0.0f && area.height > 0.0f;
  _safeArea = area;
}

void Screen::Reset() {
  _width = 1080;
  _height = 1920;
  _hasSafeArea = false;
  _safeArea = Rect();
}

}  // namespace engine
