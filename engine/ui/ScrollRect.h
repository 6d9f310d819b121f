#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A view of a content rectangle larger than its viewport, dragged along its allowed axes. Clamped keeps the
// content covering the viewport (or at its top-left when smaller); after a drag it glides on with its
// release speed, slowing by decelerationRate per second. The viewport should carry a UIRectMask to clip.
class UIScrollRect final : public Component, public IPointerHandler {
 public:
  enum class MovementType { Unrestricted = 0, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: its own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the fraction of speed kept after one second
  UIEventVector2 onValueChanged;

  // 0 at the left and bottom, 1 at the right and top of the scrollable range.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);
  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = Vector2::zero; }

  void LateUpdate() override;
  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override;

 private:
  // Moves the content by screen pixels (only along the allowed axes), clamped; true when it moved.
  bool MoveBy(Vector2 pixels);
  RectTransform* View() const;

  Vector2 _velocity;  // screen pixels per second
  bool _dragging = false;
};

BOOST_DESCRIBE_ENUM(UIScrollRect::MovementType, Unrestricted, Clamped)
BOOST_DESCRIBE_STRUCT(UIScrollRect, (),
                      (content, viewport, horizontal, vertical, movementType, inertia, decelerationRate, onValueChanged))

}  // namespace engine
