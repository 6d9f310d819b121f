/*
 * Fills a finger's reusable record from a platform touch or a bare position, and remembers which
 * driver owns it.
 */
#include "movers/input/GameTouch.h"

#include "movers/input/ITouchDriver.h"

void GameTouch::AssignDriver(ITouchDriver* driver) {
  _driver = driver;
  // The cast tells engine objects from plain drivers; only the former can be watched through the
  // weak reference.
  auto* object = dynamic_cast<Object*>(driver);
  _driverIsObject = object != nullptr;
  _driverObject = object;
}

ITouchDriver* GameTouch::GetDriver() const {
  // Checked first because the raw pointer would dangle once its object is destroyed.
  if (_driverIsObject && _driverObject.get() == nullptr) return nullptr;
  return _driver;
}

void GameTouch::InstantiateWithTouch(const Touch& touch) {
  position = touch.position;
  deltaPosition = touch.deltaPosition;
  deltaTime = touch.deltaTime;
  tapCount = touch.tapCount;
  isTap = false;
  // Written only as the touch begins, so later frames can still measure from where it started.
  if (touch.phase == TouchPhase::Began) startPosition = touch.position;
  phase = touch.phase == TouchPhase::Canceled ? TouchPhase::Ended : touch.phase;
}

void GameTouch::InstantiateWithPosition(const Vector2& at, TouchPhase touchPhase) {
  // There is no last position before the first press or after a release, so a new press starts
  // with a zero delta instead of a jump from the old spot.
  deltaPosition = _lastPosition ? at - *_lastPosition : Vector2::zero;
  switch (touchPhase) {
    case TouchPhase::Began:
      startPosition = at;
      _lastPosition = at;
      phase = TouchPhase::Began;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // The measured delta decides between the two, whichever of them the caller passed.
      phase = deltaPosition.x == 0.0f && deltaPosition.y == 0.0f ? TouchPhase::Stationary : TouchPhase::Moved;
      _lastPosition = at;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      phase = TouchPhase::Ended;
      _lastPosition.reset();
      break;
  }
  position = at;
  isTap = false;
}
