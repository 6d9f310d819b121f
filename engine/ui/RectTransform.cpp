/*
 * Turns anchors, pivots and offsets into rectangles, and finds how canvas units reach screen
 * pixels. A query climbs the parents to the root canvas, or to the top of the tree where the
 * screen size stands in, then places one level at a time on the way back down. Nothing is cached
 * here, so a query costs the depth of the tree and sees the anchors and scales as they are now.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// A negative scale swaps the corners, so they are sorted again to keep the width and height from
// going negative.
Rect UIPlacement::Apply(const Rect& r) const {
  const Vector2 a = Apply(r.min()), b = Apply(r.max());
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// An axis scaled to zero has no inverse; it gives 0 instead of dividing by zero.
Vector2 UIPlacement::Inverse(const Vector2& screen) const {
  return {scale.x != 0.0f ? (screen.x - offset.x) / scale.x : 0.0f,
          scale.y != 0.0f ? (screen.y - offset.y) / scale.y : 0.0f};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vector2 lo(parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y);
  const Vector2 hi(parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y);
  // With anchors 0 to 1 in a parent 200 wide the span is 200, so a sizeDelta of -20 gives a width
  // of 180. With both anchors equal the span is 0 and sizeDelta is the whole size.
  const Vector2 size = hi - lo + sizeDelta;
  const Vector3 local = transform()->localPosition();
  const Vector2 pivotAt(lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x + local.x,
                        lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y + local.y);
  return Rect(pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y);
}

void RectTransform::PlaceChild(const Transform& child, const Rect& parentRect, const UIPlacement& parentPlacement,
                               Rect& childRect, UIPlacement& childPlacement) {
  const auto* rt = child.GetComponent<RectTransform>();
  if (rt == nullptr) {
    // Such an object passes its parent's space on unchanged; its own local position and scale have
    // no effect on the rectangles below it.
    childRect = parentRect;
    childPlacement = parentPlacement;
    return;
  }
  childRect = rt->RectIn(parentRect);
  const Vector2 pivotAt(childRect.x + childRect.width * rt->pivot.x, childRect.y + childRect.height * rt->pivot.y);
  const Vector3 s = child.localScale();
  childPlacement.scale = Vector2(parentPlacement.scale.x * s.x, parentPlacement.scale.y * s.y);
  // The offset keeps the pivot where the parent would put it. With parent scale 2, parent offset
  // 10, pivot at 100 and s = 0.5, the scale is 1 and the offset 2 * 100 * 0.5 + 10 = 110; the
  // pivot lands on 210 either way.
  childPlacement.offset = Vector2(parentPlacement.scale.x * pivotAt.x * (1.0f - s.x) + parentPlacement.offset.x,
                                  parentPlacement.scale.y * pivotAt.y * (1.0f - s.y) + parentPlacement.offset.y);
}

namespace {

// The rectangle of an object in its own space and how that space reaches the screen.
void Resolve(const Transform& t, Rect& rect, UIPlacement& placement) {
  // Only a root canvas ends the climb; a nested one is placed like any other child.
  if (const auto* canvas = t.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
    rect = canvas->rect();
    const float factor = canvas->scaleFactor();
    placement.scale = Vector2(factor, factor);
    placement.offset = canvas->pixelRect().position();
    return;
  }
  Rect parentRect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  UIPlacement parentPlacement;
  if (const Transform* parent = t.parent()) Resolve(*parent, parentRect, parentPlacement);
  RectTransform::PlaceChild(t, parentRect, parentPlacement, rect, placement);
}

}  // namespace

Rect RectTransform::ParentRect() const {
  Rect rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  UIPlacement placement;
  if (const Transform* parent = transform()->parent()) Resolve(*parent, rect, placement);
  return rect;
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  const int i = static_cast<int>(axis);
  // For a parent 200 wide and anchors 0 to 1, asking for 150 stores 150 - 200 = -50.
  const float span = (i == 0 ? parent.width : parent.height) * (anchorMax[i] - anchorMin[i]);
  sizeDelta[i] = size - span;
}

UIPlacement RectTransform::ScreenPlacement() const {
  Rect rect;
  UIPlacement placement;
  Resolve(*transform(), rect, placement);
  return placement;
}

Rect RectTransform::ScreenRect() const {
  Rect rect;
  UIPlacement placement;
  Resolve(*transform(), rect, placement);
  return placement.Apply(rect);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The climb goes on past the first canvas, so the last one found, the outermost, wins.
  for (const Transform* at = transform(); at != nullptr; at = at->parent())
    if (auto* c = at->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
