#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class Transform;
struct UIPlacement;

// One graphic as the canvas pass found it.
struct UIFrameItem {
  UIGraphic* graphic = nullptr;
  UIDrawState state;
  bool blocksRaycasts = true;  // no canvas group above turned hits off
  bool interactable = true;    // no canvas group above froze it
};

// The interface as it stands: every root canvas walked in draw order (camera canvases, then screen overlays,
// each by sorting order), layout groups arranged, rectangles placed on the screen, and the graphics of active
// objects listed in the order they are drawn, later over earlier. Drawing and hit testing both read this list,
// so what a touch hits is what the player sees on top. The list's storage is kept between passes.
class UIFrame {
 public:
  static UIFrame& Get();

  void Rebuild();
  const std::vector<UIFrameItem>& items() const { return _items; }
  // The top-most graphic at the screen point that takes hits, from the last rebuild; none when the point is over
  // no interface.
  const UIFrameItem* Raycast(const Vector2& screenPoint) const;

 private:
  struct Chain {
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
  };
  void Walk(Transform& node, const Rect& rect, const UIPlacement& placement, Rect clip, Chain chain);

  std::vector<UIFrameItem> _items;
  std::vector<Canvas*> _roots;
};

}  // namespace engine
