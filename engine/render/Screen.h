#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Facts about the screen the game draws to. The host sets the size (RenderPipeline::SetScreenSize); a desktop
// screen has no cut-outs, so the safe area is the whole screen unless insets are set (a host option, tests).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);

  // Dots per inch: a desktop monitor's 96 unless a host says otherwise.
  static float dpi();
  static void SetDpi(float dpi);

  // In pixels from the bottom-left corner; insets larger than the screen leave an empty area at the middle.
  static Rect safeArea();
  static void SetSafeAreaInsets(float left, float bottom, float right, float top);
  static void ResetSafeArea();

  // Back to the defaults (tests, a new session).
  static void Reset();
};

}  // namespace engine
