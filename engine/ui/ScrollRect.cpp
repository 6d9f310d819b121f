/*
 * Scrolls by shifting the content's anchoredPosition. Drags, the glide after them and
 * SetNormalizedPosition all go through MoveBy, which drops the locked axes, clamps, and tells the
 * listeners of a change. Distances are measured in screen pixels and divided by the content's
 * screen scale when written. OnDrag builds up _velocity, and LateUpdate spends it once _dragging
 * is cleared.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIScrollRect::View() const {
  if (RectTransform* view = viewport.get()) return view;
  return GetComponent<RectTransform>();
}

namespace {

// The shift along one axis that brings the content back over the view: a content larger than the view must
// cover it; a smaller one rests at its start (left, or top).
float Correction(float contentMin, float contentMax, float viewMin, float viewMax, bool startAtMax) {
  const float contentSize = contentMax - contentMin, viewSize = viewMax - viewMin;
  // Screen y grows upwards, so the top is the maximum edge; that is why the vertical axis passes
  // startAtMax.
  if (contentSize <= viewSize) return startAtMax ? viewMax - contentMax : viewMin - contentMin;
  // Content at least as large as the view can leave a gap on one side only. With a view of 0 to
  // 100, content at 20 to 220 is shifted by -20, and content at -150 to 50 by 50.
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0.0f;
}

}  // namespace

bool UIScrollRect::MoveBy(Vector2 pixels) {
  RectTransform* moved = content.get();
  const RectTransform* view = View();
  if (moved == nullptr || view == nullptr) return false;
  if (!horizontal) pixels.x = 0.0f;
  if (!vertical) pixels.y = 0.0f;
  const UIPlacement placement = moved->transform()->parent() != nullptr
                                    ? moved->ScreenPlacement()  // its scale is its parent's times its own
                                    : UIPlacement{};
  // A scale of zero would divide by zero below, so 1 stands in for it.
  const Vector2 scale(placement.scale.x != 0.0f ? placement.scale.x : 1.0f,
                      placement.scale.y != 0.0f ? placement.scale.y : 1.0f);
  const Vector2 before = moved->anchoredPosition;
  moved->anchoredPosition += Vector2(pixels.x / scale.x, pixels.y / scale.y);
  if (movementType == MovementType::Clamped) {
    // Measured after the move, since the correction is worked out from where the content now lies.
    const Rect c = moved->ScreenRect(), v = view->ScreenRect();
    Vector2 fix(horizontal ? Correction(c.xMin(), c.xMax(), v.xMin(), v.xMax(), false) : 0.0f,
                vertical ? Correction(c.yMin(), c.yMax(), v.yMin(), v.yMax(), true) : 0.0f);
    moved->anchoredPosition += Vector2(fix.x / scale.x, fix.y / scale.y);
    // Stops the glide only on the axis that met its edge; the other keeps its speed.
    if (fix.x != 0.0f) _velocity.x = 0.0f;
    if (fix.y != 0.0f) _velocity.y = 0.0f;
  }
  // Compared with the position before both steps, so a push that the clamp wholly undoes reports
  // no change and fires no event.
  const bool changed = !(moved->anchoredPosition == before);
  if (changed) onValueChanged.Invoke(normalizedPosition());
  return changed;
}

Vector2 UIScrollRect::normalizedPosition() const {
  const RectTransform* moved = content.get();
  const RectTransform* view = View();
  if (moved == nullptr || view == nullptr) return Vector2::zero;
  const Rect c = moved->ScreenRect(), v = view->ScreenRect();
  const float rangeX = c.width - v.width, rangeY = c.height - v.height;
  // Content 300 wide whose left edge lies 50 left of a view 100 wide gives 50 / 200 = 0.25. An
  // axis with nothing to scroll reads 0, which also avoids dividing by zero.
  return Vector2(rangeX > 0.0f ? std::clamp((v.xMin() - c.xMin()) / rangeX, 0.0f, 1.0f) : 0.0f,
                 rangeY > 0.0f ? std::clamp((v.yMin() - c.yMin()) / rangeY, 0.0f, 1.0f) : 0.0f);
}

void UIScrollRect::SetNormalizedPosition(const Vector2& position) {
  const RectTransform* moved = content.get();
  const RectTransform* view = View();
  if (moved == nullptr || view == nullptr) return;
  const Rect c = moved->ScreenRect(), v = view->ScreenRect();
  const float rangeX = std::max(0.0f, c.width - v.width), rangeY = std::max(0.0f, c.height - v.height);
  // The reverse of normalizedPosition: 0.25 of a range of 200 puts the content's left edge 50 left
  // of the view's.
  const Vector2 target(v.xMin() - std::clamp(position.x, 0.0f, 1.0f) * rangeX,
                       v.yMin() - std::clamp(position.y, 0.0f, 1.0f) * rangeY);
  // Going through MoveBy means a locked axis ignores its part of the position, and listeners hear
  // of the jump.
  MoveBy(Vector2(target.x - c.xMin(), target.y - c.yMin()));
}

void UIScrollRect::OnBeginDrag(const PointerEventData&) {
  // Holds LateUpdate back, so the glide does not add to the finger's own movement.
  _dragging = true;
  _velocity = Vector2::zero;
}

void UIScrollRect::OnDrag(const PointerEventData& data) {
  MoveBy(data.delta);
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) {
    // Smoothed, so one uneven frame does not decide the glide.
    const Vector2 now(data.delta.x / dt, data.delta.y / dt);
    // Each event closes half the gap: from rest, a steady 600 pixels per second gives 300, 450,
    // then 525.
    _velocity = Vector2::Lerp(_velocity, now, 0.5f);
  }
}

void UIScrollRect::OnEndDrag(const PointerEventData&) {
  _dragging = false;
  if (!inertia) _velocity = Vector2::zero;
}

void UIScrollRect::LateUpdate() {
  if (_dragging || (_velocity.x == 0.0f && _velocity.y == 0.0f)) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  MoveBy(_velocity * dt);
  // Raising to the power of dt makes the slowing independent of the frame rate: at 0.135, a speed
  // of 1000 falls to 135 after one second however many frames it took.
  _velocity *= std::pow(decelerationRate, dt);
  // The decay alone only approaches zero, so below one pixel per second the glide is ended.
  if (_velocity.magnitude() < 1.0f) _velocity = Vector2::zero;
}

}  // namespace engine
