#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One pointer (a finger, or the mouse) as the event system hands it to handlers; screen pixels.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where it went down
};

// What interface components implement to hear pointers. The event system gives a press to the first component
// on the hit object or its ancestors that takes presses, and a drag to the first that takes drags.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Up on the same handler it went down on, without a drag having taken the pointer away.
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  // Another object was selected (an input field loses its focus).
  virtual void OnDeselect() {}
};

}  // namespace engine
