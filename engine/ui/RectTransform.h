#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// Canvas units to screen pixels: p * scale + offset. Interface rectangles stay upright, so scale and offset
// say it all.
struct UIPlacement {
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset{0.0f, 0.0f};

  Vector2 Apply(const Vector2& p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const;
  Vector2 Inverse(const Vector2& screen) const;
};

// An interface rectangle placed in its parent's rectangle. Its anchors are fractions of the parent's
// rectangle; the pivot is the fraction of its own rectangle that anchoredPosition places (canvas units, from
// the anchors' reference point) and about which its transform's local scale scales it and its children. Its
// size is the anchors' span plus sizeDelta. The transform's local position adds to the anchored position, so
// motions written for scene objects move interface rectangles too.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Its rectangle in its parent's space: from the parent's rectangle, the anchors, pivot and offsets.
  Rect RectIn(const Rect& parent) const;
  // Its rectangle in its parent's space and its size, from the current parent (the canvas, a parent rectangle,
  // or the screen when it stands under no canvas).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's rectangle it is laid out in.
  Rect ParentRect() const;
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the change).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Where it lies on the screen, in pixels from the bottom-left, computed now.
  Rect ScreenRect() const;
  // Canvas units to screen pixels for points in its own space (its children's parent space).
  UIPlacement ScreenPlacement() const;
  // The canvas above it (the outermost), or none.
  Canvas* canvas() const;

  // How a node places its children, given how its parent is placed: used by the canvas pass too.
  // Objects without a rectangle take their parent's whole rectangle.
  static void PlaceChild(const Transform& child, const Rect& parentRect, const UIPlacement& parentPlacement,
                         Rect& childRect, UIPlacement& childPlacement);
};

}  // namespace engine
