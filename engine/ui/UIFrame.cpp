/*
 * Flattens the enabled canvases into one ordered list of graphics, each with its screen rectangle,
 * clip and inherited group state. Rebuild sorts the root canvases into _roots, then Walk descends
 * each tree and appends to _items. Placement, clip and group state go down by value or const
 * reference, so one branch cannot change what its siblings inherit. Raycast answers from the list
 * the last Rebuild left, and the pointer it returns is good until the next Rebuild clears that
 * list.
 */
#include "engine/ui/UIFrame.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIFrame& UIFrame::Get() {
  static UIFrame frame;
  return frame;
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet collapse to zero size instead of a negative one: for x ranges
  // 0..10 and 20..30, x0 is 20 and x1 is 10, so the result runs from 20 to 20 and no point passes
  // the half-open test in Raycast.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Camera canvases first, then overlays; lower sorting orders first; otherwise in enabling order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  const bool aCamera = a->renderMode == Canvas::RenderMode::ScreenSpaceCamera && a->worldCamera != nullptr;
  const bool bCamera = b->renderMode == Canvas::RenderMode::ScreenSpaceCamera && b->worldCamera != nullptr;
  if (aCamera != bCamera) return aCamera;
  // Strictly less, so two canvases of equal order never draw before each other and the insertion
  // in Rebuild stops behind the earlier one.
  return a->sortingOrder < b->sortingOrder;
}

}  // namespace

void UIFrame::Rebuild() {
  _items.clear();
  _roots.clear();
  for (const Ref<Canvas>& handle : Canvas::enabledCanvases()) {
    Canvas* canvas = handle.get();
    // A canvas that is not a root gets no walk of its own; Walk goes through children whether or
    // not they carry a canvas.
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    // Insertion keeps equal canvases in enabling order and needs no scratch memory.
    auto at = _roots.end();
    while (at != _roots.begin() && DrawsBefore(canvas, *(at - 1))) --at;
    _roots.insert(at, canvas);
  }
  for (Canvas* canvas : _roots) {
    const float factor = canvas->scaleFactor();
    UIPlacement placement;
    placement.scale = Vector2(factor, factor);
    placement.offset = canvas->pixelRect().position();
    // The canvas's pixel rectangle is also the first clip, which masks further down can shrink but
    // not widen.
    Walk(*canvas->transform(), canvas->rect(), placement, canvas->pixelRect(), Chain{});
  }
}

void UIFrame::Walk(Transform& node, const Rect& rect, const UIPlacement& placement, Rect clip, Chain chain) {
  GameObject& object = *node.gameObject();
  // Returning here drops the whole subtree, which is why the object's own flag is enough at each
  // level.
  if (!object.activeSelf()) return;
  const Rect screen = placement.Apply(rect);
  // Groups, layouts and masks are handled in a loop of their own before any graphic is listed, so
  // they affect graphics on the same object whatever the component order.
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component* component = object.componentAt(i);
    if (!component->IsAlive() || !component->enabled()) continue;
    if (auto* group = dynamic_cast<UICanvasGroup*>(component)) {
      // The reset comes before this group's own values are applied. With a parent alpha of 0.5 and
      // 0.5 here, the result is 0.25, or 0.5 when parent groups are ignored.
      if (group->ignoreParentGroups) chain = Chain{};
      chain.alpha *= group->alpha;
      chain.blocks = chain.blocks && group->blocksRaycasts;
      chain.interactable = chain.interactable && group->interactable;
    } else if (auto* layout = dynamic_cast<UILayoutGroup*>(component)) {
      // Must run before the child loop below, which places the children. The layout gets the size
      // alone, with its origin at zero.
      layout->Arrange(Rect(Vector2::zero, rect.size()));
    } else if (dynamic_cast<UIRectMask*>(component) != nullptr) {
      clip = Intersect(clip, screen);
    }
  }
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    auto* graphic = dynamic_cast<UIGraphic*>(object.componentAt(i));
    if (graphic == nullptr || !graphic->IsAlive() || !graphic->enabled()) continue;
    UIFrameItem item;
    item.graphic = graphic;
    item.state.rect = screen;
    item.state.clip = clip;
    item.state.alpha = chain.alpha;
    item.state.pixelScale = std::abs(placement.scale.y);
    item.blocksRaycasts = chain.blocks;
    item.interactable = chain.interactable;
    _items.push_back(item);
  }
  for (Transform* child : node.children()) {
    Rect childRect;
    UIPlacement childPlacement;
    RectTransform::PlaceChild(*child, rect, placement, childRect, childPlacement);
    Walk(*child, childRect, childPlacement, clip, chain);
  }
}

const UIFrameItem* UIFrame::Raycast(const Vector2& p) const {
  // Backwards, because later items are drawn on top. An item frozen by a group can still be
  // returned; the caller has to look at its interactable flag.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    const UIFrameItem& item = *it;
    if (!item.blocksRaycasts || !item.graphic->raycastTarget || !item.graphic->IsAlive()) continue;
    const Rect& r = item.state.rect;
    const Rect& c = item.state.clip;
    if (p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax() && p.x >= c.xMin() &&
        p.x < c.xMax() && p.y >= c.yMin() && p.y < c.yMax())
      return &item;
  }
  return nullptr;
}

}  // namespace engine
