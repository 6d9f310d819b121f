/*
 * Follows one touch at a time until it is fired or rejected through a callback, then returns to
 * Possible. Moves are judged on distance and speed, while age is judged in Tick.
 */
#include "movers/input/TouchTapDriver.h"

void TouchTapDriver::TouchBegan(GameTouch& touch) {
  if (_state != State::Possible) return;
  _startTime = Time::time();
  _state = State::Began;
  _monitoredTouch = &touch;
}

void TouchTapDriver::TouchMoved(GameTouch& touch) {
  if (_state != State::Began || &touch != _monitoredTouch) return;
  const float distance = Vector2::Distance(touch.startPosition, touch.position);
  if (distance > _pixelsPerWorldUnit) {
    Reject();
    return;
  }
  const float elapsed = Time::time() - _startTime;
  // Speed counts only after a quarter of maxDuration, since a tiny elapsed time would make any
  // jitter look fast. With 0.4 s, checking starts after 0.1 s.
  if (elapsed > _settings->maxDuration * 0.25f && distance / elapsed > _settings->maxVelocity * _pixelsPerWorldUnit)
    Reject();
}

void TouchTapDriver::TouchEnded(GameTouch& touch) {
  if (_state == State::Possible) {
    ResetState();
    return;
  }
  if (&touch != _monitoredTouch) return;
  ++_numTaps;
  if (_numTaps < _settings->numTaps) return;
  if (tapFired) tapFired(*_monitoredTouch);
  ResetState();
}

void TouchTapDriver::Tick() {
  if (_state == State::Began && Time::time() >= _startTime + _settings->maxDuration) Reject();
}

void TouchTapDriver::Reject() {
  // The callback must come before the reset, which forgets the touch.
  if (tapRejected && _monitoredTouch != nullptr) tapRejected(*_monitoredTouch);
  ResetState();
}

void TouchTapDriver::ResetState() {
  _numTaps = 0;
  _state = State::Possible;
  _monitoredTouch = nullptr;
}
