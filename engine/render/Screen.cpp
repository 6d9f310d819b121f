/*
 * Holds the screen's size, dpi and safe-area insets in one static state that the calls read or
 * change. The setters bound each value by itself, but the insets are fitted to the size only when
 * safeArea is asked, so size and insets may be set in either order.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
  int width = 1080;
  int height = 1920;
  float dpi = 96.0f;
  float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, bottom, right, top
};

State& S() {
  static State state;
  return state;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}

float Screen::dpi() { return S().dpi; }

void Screen::SetDpi(float dpi) {
  // Zero, negative and NaN values fail this test and leave the old dpi.
  if (dpi > 0.0f) S().dpi = dpi;
}

Rect Screen::safeArea() {
  const State& s = S();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float left = std::clamp(s.insets[0], 0.0f, w), right = std::clamp(s.insets[2], 0.0f, w);
  const float bottom = std::clamp(s.insets[1], 0.0f, h), top = std::clamp(s.insets[3], 0.0f, h);
  // Insets that overlap give an empty area: at width 100 with left 80 and right 60, x is min(80,
  // 40) = 40 and the width is max(0, -40) = 0.
  const float x = std::min(left, w - right), y = std::min(bottom, h - top);
  return Rect(x, y, std::max(0.0f, w - right - left), std::max(0.0f, h - top - bottom));
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  float* insets = S().insets;
  insets[0] = std::max(0.0f, left);
  insets[1] = std::max(0.0f, bottom);
  insets[2] = std::max(0.0f, right);
  insets[3] = std::max(0.0f, top);
}

void Screen::ResetSafeArea() { SetSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f); }

void Screen::Reset() { S() = State{}; }

}  // namespace engine
