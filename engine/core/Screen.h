#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The device screen: its size in pixels, its density, and the safe area inside it that no notch or rounded
// corner covers (pixels, origin bottom-left). The host or the render pipeline sets the size; a desktop screen
// has no cut-outs, so the safe area is the whole screen unless a host option or a test sets one.
class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);

  // Dots per inch: a desktop monitor's 96 unless a host says otherwise.
  static float dpi() { return _dpi; }
  static void SetDpi(float dpi);

  static Rect safeArea();
  // As a rectangle, clipped to the screen; a rectangle of no size restores the whole screen.
  static void SetSafeArea(const Rect& area);
  // As insets from each edge, kept as the screen resizes; insets larger than the screen leave an empty area.
  static void SetSafeAreaInsets(float left, float bottom, float right, float top);
  static void ResetSafeArea();

  // 1080 x 1920 at 96 dpi, no safe area of its own (each runtime reset).
  static void Reset();

 private:
  enum class SafeArea { Whole, Rectangle, Insets };
  static inline int _width = 1080;
  static inline int _height = 1920;
  static inline float _dpi = 96.0f;
  static inline SafeArea _safeAreaKind = SafeArea::Whole;
  static inline Rect _safeArea{};
  static inline float _insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, bottom, right, top
};

}  // namespace engine
