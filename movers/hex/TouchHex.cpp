/*
 * Lets one hex at a time follow a finger and adds up how far it lags behind. TouchBegan claims the
 * shared drag state, each drag step adds to the drawn length and moves the hex, and TouchEnded
 * gives up the claim and judges the total. That total carries over from one drag to the next until
 * ResetState.
 */
#include "movers/hex/TouchHex.h"

#include "movers/drivers/TouchCamera.h"
#include "movers/input/GameTouch.h"

void TouchHex::ResetState() {
  activeTouchHex = nullptr;
  hexHasHappened = false;
  normalizedDrawnLength = 0.0f;
}

void TouchHex::TouchBegan(GameTouch&) {
  if (activeTouchHex != nullptr || hexHasHappened) return;
  Camera* camera = CurrentTouchCamera();
  if (camera == nullptr) return;
  activeTouchHex = this;
  _isActive = true;
  _camera = camera;
  _cameraForwardDistance = camera->WorldToScreenPoint(transform()->position()).z;
}

void TouchHex::DragStep(const GameTouch& touch) {
  const Camera* camera = _camera.get();
  if (!_isActive || camera == nullptr) return;
  // Uses the depth stored when the touch began, so the hex is dragged in a plane facing the
  // camera.
  const Vector3 finger = camera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0.0f)) +
                         camera->transform()->forward() * _cameraForwardDistance;
  // The gap is measured before the hex moves, so a resting finger still adds length while the hex
  // catches up: 2.5 units against 25 adds 0.1.
  const Vector3 at = transform()->position();
  // No length to draw means any stroke draws it all.
  normalizedDrawnLength += minLengthToFinish > 0.0f ? Vector3::Distance(at, finger) / minLengthToFinish : 1.0f;
  const float follow = lazyfollow > 0.0f ? Mathf::Clamp01(Time::deltaTime() / lazyfollow) : 1.0f;
  transform()->SetPosition(Vector3::Lerp(at, finger, follow));
}

void TouchHex::TouchEnded(GameTouch&) {
  if (!_isActive) return;
  activeTouchHex = nullptr;
  _isActive = false;
  if (normalizedDrawnLength >= 1.0f) hexHasHappened = true;
}
