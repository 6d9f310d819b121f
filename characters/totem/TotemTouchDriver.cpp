/*
 * Keeps the drag state and finger position from touch events and hands them to the pole on each
 * Update, which takes the drag up again after a finished step has cleared it.
 */
#include "characters/totem/TotemTouchDriver.h"

#include "movers/input/GameTouch.h"

void TotemTouchDriver::Update() {
  TotemPole* pole = totem.get();
  if (pole == nullptr) return;
  pole->SetDrag(_dragActive);
  if (_dragActive) pole->SetTargetPosition(Vector3(_lastTouchPos.x, _lastTouchPos.y, 0.0f));
}

void TotemTouchDriver::TouchMoved(GameTouch& touch) {
  _dragActive = true;
  _lastTouchPos = touch.position;
}

void TotemTouchDriver::TouchEnded(GameTouch&) {
  _dragActive = false;
  if (TotemPole* pole = totem.get()) pole->Stop();
}
