#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The device screen: its size in pixels and the safe area inside it that no notch or rounded corner covers
// (pixels, origin bottom-left). The host or the render pipeline sets the size; the safe area is the whole
// screen unless set.
class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  static Rect safeArea();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
  // Clipped to the screen; a rectangle of no size restores the whole screen.
  static void SetSafeArea(const Rect& area);
  // 1080 x 1920, no insets (each runtime reset).
  static void Reset();

 private:
  static inline int _width = 1080;
  static inline int _height = 1920;
  static inline Rect _safeArea{};
  static inline bool _hasSafeArea = false;
};

}  // namespace engine
