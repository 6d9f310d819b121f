#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

// The root of a tree of interface rectangles. Its rectangle is the screen (or its camera's pixel rectangle)
// divided by its scaler's factor. Root canvases draw over the world after it, camera canvases first, then
// screen overlays, each kind by sortingOrder and then in the order they were enabled.
class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // for ScreenSpaceCamera; none draws it as an overlay
  int sortingOrder = 0;

  // Canvas units to pixels: its scaler's factor, else 1.
  float scaleFactor() const;
  // The pixels it covers.
  Rect pixelRect() const;
  // Its rectangle in canvas units, from (0, 0).
  Rect rect() const;
  // No canvas above it.
  bool isRootCanvas() const;

  // Enabled canvases on active objects, in enabling order (dead entries read as none).
  static const std::vector<Ref<Canvas>>& enabledCanvases();
  void OnEnable() override;
  void OnDisable() override;
};

// Sizes a canvas's units to the screen. ConstantPixelSize: one unit is scaleFactor pixels. ScaleWithScreenSize:
// the reference resolution is fitted to the screen: by width, by height or between (MatchWidthOrHeight, in
// logarithmic steps), or so that it fits whole (Expand) or fills (Shrink).
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0: width, 1: height

  // Pixels per canvas unit on a screen of that size.
  float ScaleFor(const Vector2& screenSize) const;
};

// Fades, freezes or lets touches through a whole subtree: its alpha multiplies every graphic below it;
// without interactable nothing below reacts; without blocksRaycasts nothing below is hit. ignoreParentGroups
// starts a new chain here.
class UICanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the graphics below it to its rectangle, for drawing and hit testing alike (a scroll view's viewport).
class UIRectMask final : public Component {};

}  // namespace engine
