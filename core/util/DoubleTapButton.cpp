/*
 * Holds back the first tap and passes the second to UIButton, so three quick taps click once.
 */
#include "core/util/DoubleTapButton.h"

void DoubleTapButton::OnPointerClick(const PointerEventData& data) {
  const float now = Time::unscaledTime();
  if (_tapCount > 0 && now - _lastTapTime > RESET_TIME) _tapCount = 0;
  ++_tapCount;
  _lastTapTime = now;
  if (_tapCount < 2) return;
  _tapCount = 0;
  UIButton::OnPointerClick(data);
}
