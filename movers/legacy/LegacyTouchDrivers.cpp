/*
 * Casts the touch's screen point onto a plane, turns the hit into a displacement or an angle,
 * stores that in the linked driver and then sends the actuator the matching pose. Storing and
 * sending are separate steps, so each change of the value here is followed by an
 * UpdateDraggerDriver or UpdateRotatorDriver call. TouchBegan has to come first in a gesture: it
 * sets the plane and the reference that the later moves are measured against. Ending or disabling
 * a gesture snaps the stored value before the last send.
 */
#include "movers/legacy/LegacyTouchDrivers.h"

#include <cmath>

#include "characters/sensors/CharacterNavDetector.h"
#include "core/logging/D.h"
#include "movers/drivers/TouchCamera.h"
#include "movers/input/GameTouch.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/HandleController.h"
#include "movers/legacy/InteractionGlow.h"
#include "movers/legacy/RotatorDriver.h"

namespace {

// The handle controllers on the direct children of a transform.
std::vector<Ref<HandleController>> ChildHandles(const Transform* t) {
  std::vector<Ref<HandleController>> handles;
  for (const Transform* child : t->children())
    for (HandleController* handle : child->gameObject()->GetComponents<HandleController>())
      handles.emplace_back(handle);
  return handles;
}

// The point where the ray from the current camera through the screen point meets the plane; false on a miss.
bool CastOnPlane(const Plane& plane, const Vector2& screenPoint, Vector3& hit) {
  Camera* camera = CurrentTouchCamera();
  // No camera counts as a miss too. On a miss hit is left untouched, so callers may use it only
  // after true.
  if (camera == nullptr) return false;
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return false;
  hit = ray.GetPoint(enter);
  return true;
}

}  // namespace

// --- dragger

void DEPRECATED_DraggerTouchDriver::Start() {
  _handles = ChildHandles(transform());
  _interactionGlow = gameObject()->GetComponent<InteractionGlow>();
}

void DEPRECATED_DraggerTouchDriver::Update() {
  if (!touchActive)
    if (InteractionGlow* glow = _interactionGlow.get()) glow->GlowFade();
}

// The start displacement, the grabbed point and the plane must be set before UpdateDisplacement,
// which reads all three. When the ray through startPosition meets startWorldPosition the travel is
// zero, so the piece does not jump on being grabbed.
void DEPRECATED_DraggerTouchDriver::TouchBegan(GameTouch& touch) {
  DEPRECATED_DraggerDriver* driver = draggerDriver.get();
  if (!_draggerEnabled || driver == nullptr) return;
  _touchStartDisplacement = driver->currentDisplacement();
  const FrameTransform rest = driver->RestFrameWS();
  // Kept in the rest frame's space, so if that frame moves during the drag the grabbed point moves
  // with it.
  _touchStartPositionLS = FrameTransform::Inverse(rest) * touch.startWorldPosition;
  _touchPlane = Plane(driver->GetPlaneNormalWS(), touch.startWorldPosition);
  UpdateDisplacement(touch.startPosition);
  UpdateDraggerDriver();
  if (InteractionGlow* glow = _interactionGlow.get()) glow->GlowFull();
  touchActive = true;
}

// There is no driver test here because both helpers make their own and do nothing without one.
void DEPRECATED_DraggerTouchDriver::TouchMoved(GameTouch& touch) {
  if (!_draggerEnabled) return;
  UpdateDisplacement(touch.position);
  UpdateDraggerDriver();
}

void DEPRECATED_DraggerTouchDriver::TouchEnded(GameTouch& touch) {
  if (!_draggerEnabled) return;
  // The lift point is applied first, so the snap starts from where the finger left and not from
  // the last move.
  UpdateDisplacement(touch.position);
  EndDragging();
}

// Measures the whole travel since the grab, not a step. With limits 0 to 3, a unit axis and a grab
// at 1, a travel of 2.5 gives 3.5, clamped to 3; when the finger comes back to a travel of 1.8 the
// result is 2.8, so overshoot has to be undone before the piece moves back. On a miss the
// displacement stays as it was.
void DEPRECATED_DraggerTouchDriver::UpdateDisplacement(const Vector2& screenPoint) {
  DEPRECATED_DraggerDriver* driver = draggerDriver.get();
  _touchHitPosition = Vector3::zero;
  Vector3 hit;
  if (driver == nullptr || !CastOnPlane(_touchPlane, screenPoint, hit)) return;
  _touchHitPosition = hit;
  const Vector3 p = FrameTransform::Inverse(driver->RestFrameWS()) * hit;
  driver->SetCurrentDisplacement(
      Mathf::Clamp(_touchStartDisplacement + Vector3::Dot(p - _touchStartPositionLS, driver->axis),
                   driver->minDisplacement, driver->maxDisplacement));
}

void DEPRECATED_DraggerTouchDriver::EnableDragger() {
  _draggerEnabled = true;
  for (const Ref<HandleController>& handle : _handles)
    if (HandleController* h = handle.get()) h->UpdateVisuals(false);
}

void DEPRECATED_DraggerTouchDriver::DisableDragger() {
  _draggerEnabled = false;
  // A drag in progress ends here, snapped, because TouchEnded returns early once the flag is off.
  EndDragging();
  for (const Ref<HandleController>& handle : _handles)
    if (HandleController* h = handle.get()) h->UpdateVisuals(true);
}

void DEPRECATED_DraggerTouchDriver::EndDragging() {
  if (DEPRECATED_DraggerDriver* driver = draggerDriver.get()) {
    // Snapping works on the driver's stored displacement, so this can also be called with no touch
    // in progress.
    driver->SetCurrentDisplacement(driver->CalculateClosestUnitDisplacement(driver->currentDisplacement()));
    UpdateDraggerDriver();
  }
  touchActive = false;
}

void DEPRECATED_DraggerTouchDriver::UpdateDraggerDriver() {
  if (DEPRECATED_DraggerDriver* driver = draggerDriver.get())
    driver->SetActuatorTargetPosition(driver->CalculateLocalPositionFromDisplacement(driver->currentDisplacement()));
}

// --- rotator

void DEPRECATED_RotatorTouchDriver::Start() {
  _characterNavDetector = gameObject()->GetComponent<CharacterNavDetector>();
  if (CharacterNavDetector* detector = _characterNavDetector.get()) {
    // A search root that is already set is kept; only an empty one falls back to this object.
    if (detector->transformToSearch.get() == nullptr) detector->transformToSearch = transform();
  } else if (disableWhenCharacterPresent) {
    D::Error("DraggersRotators", "Rotator " + gameObject()->name + " has no CharacterNavDetector: it sees no character",
             this);
  }
  _handles = ChildHandles(transform());
  _interactionGlow = gameObject()->GetComponent<InteractionGlow>();
}

void DEPRECATED_RotatorTouchDriver::Update() {
  // The orientation is sent on each frame, touched or not, so an angle stored in the driver by
  // other code also reaches the actuator.
  UpdateRotatorDriver();
  if (disableWhenCharacterPresent) UpdateHandleRetraction();
  if (!touchActive)
    if (InteractionGlow* glow = _interactionGlow.get()) glow->GlowFade();
}

// Needs a driver, which both callers test for, and the offset that TouchBegan takes. The pivot is
// read again on each call, so the plane follows a parent that moves during the turn.
void DEPRECATED_RotatorTouchDriver::BuildTouchPlane() {
  DEPRECATED_RotatorDriver* driver = rotatorDriver.get();
  const Vector3 pivot = driver->ParentFrame() * driver->originFrameInParentSpace.Translation;
  _touchPlaneOrigin = pivot + _touchPlaneOriginOffset;
  _touchPlane = Plane(driver->GetPlaneNormalWS(), _touchPlaneOrigin);
}

void DEPRECATED_RotatorTouchDriver::TouchBegan(GameTouch& touch) {
  DEPRECATED_RotatorDriver* driver = rotatorDriver.get();
  if (!_rotatorEnabled || driver == nullptr) return;
  const Vector3 pivot = driver->ParentFrame() * driver->originFrameInParentSpace.Translation;
  const Vector3 normal = driver->GetPlaneNormalWS();
  // Keeps only the part of the grab that lies along the normal. A point 2 along the normal and 3
  // to the side gives an offset of 2 along the normal, so the plane passes through the grabbed
  // point while its origin stays on the turning axis.
  _touchPlaneOriginOffset = normal * Vector3::Dot(touch.startWorldPosition - pivot, normal);
  BuildTouchPlane();
  UpdateAngle(touch.startPosition, true);
  UpdateRotatorDriver();
  if (InteractionGlow* glow = _interactionGlow.get()) glow->GlowFull();
  touchActive = true;
}

void DEPRECATED_RotatorTouchDriver::TouchMoved(GameTouch& touch) {
  if (!_rotatorEnabled || rotatorDriver.get() == nullptr) return;
  BuildTouchPlane();
  UpdateAngle(touch.position, false);
  UpdateRotatorDriver();
}

void DEPRECATED_RotatorTouchDriver::TouchEnded(GameTouch& touch) {
  if (!_rotatorEnabled) return;
  UpdateAngle(touch.position, false);
  EndRotation();
}

// Adds the angle between the last hit and this one. At 350 degrees a further 20 gives 370, not 10.
// The first step compares the hit with itself, so it adds nothing and only sets the reference for
// the next one.
void DEPRECATED_RotatorTouchDriver::UpdateAngle(const Vector2& screenPoint, bool firstStep) {
  DEPRECATED_RotatorDriver* driver = rotatorDriver.get();
  _touchHitPosition = Vector3::zero;
  Vector3 hit;
  if (driver == nullptr || !CastOnPlane(_touchPlane, screenPoint, hit)) return;
  _touchHitPosition = hit;
  const Vector3 r = hit - _touchPlaneOrigin;
  const Vector3 previous = firstStep ? r : _previousPlaneHitPosition;
  const float theta = Vector3::Angle(previous, r);
  // Vector3::Angle has no sign; the cross product supplies it, pointing along the plane's normal
  // for a positive turn and against it for a negative one.
  const bool positive = Vector3::Dot(Vector3::Cross(previous, r).normalized(), _touchPlane.normal) > 0.0f;
  float angle = driver->currentAngle() + (positive ? theta : -theta);
  if (driver->limitRotation) angle = Mathf::Clamp(angle, driver->minimumLimit, driver->maximumLimit);
  driver->SetCurrentAngle(angle);
  // The reference moves on even when the limit held the angle. At a maximum of 90, going 20 too
  // far and then 5 back gives 85 at once, with no overshoot to undo first.
  _previousPlaneHitPosition = r;
}

void DEPRECATED_RotatorTouchDriver::EnableRotator() {
  _externallyRotatorEnabled = true;
  UpdateRotatorEnabled(true);
}

void DEPRECATED_RotatorTouchDriver::DisableRotator() {
  _externallyRotatorEnabled = false;
  UpdateRotatorEnabled(false);
}

void DEPRECATED_RotatorTouchDriver::UpdateRotatorEnabled(bool requestEnable) {
  const bool was = _rotatorEnabled;
  // A request is granted only while the external flag is on, so a frame without a character cannot
  // undo DisableRotator.
  _rotatorEnabled = requestEnable && _externallyRotatorEnabled;
  // Only the change from enabled to disabled ends the turn. UpdateHandleRetraction can call this
  // on each frame, and the snap must not be repeated every time.
  if (was && !_rotatorEnabled) EndRotation();
  for (const Ref<HandleController>& handle : _handles)
    if (HandleController* h = handle.get()) h->UpdateVisuals(!_rotatorEnabled);
}

void DEPRECATED_RotatorTouchDriver::UpdateHandleRetraction() {
  // Without a detector no character is seen, so the piece stays free.
  CharacterNavDetector* detector = _characterNavDetector.get();
  UpdateRotatorEnabled(detector == nullptr || !detector->IsCharacterOnNav());
}

void DEPRECATED_RotatorTouchDriver::EndRotation() {
  if (DEPRECATED_RotatorDriver* driver = rotatorDriver.get()) {
    driver->SetCurrentAngle(driver->CalculateClosestStepAngle(driver->currentAngle()));
    UpdateRotatorDriver();
  }
  touchActive = false;
}

void DEPRECATED_RotatorTouchDriver::UpdateRotatorDriver() {
  DEPRECATED_RotatorDriver* driver = rotatorDriver.get();
  if (driver == nullptr) return;
  const Quaternion q = driver->CalculateLocalOrientationFromAngle(driver->currentAngle());
  _currentRotatorOrientation = q;
  driver->SetActuatorTargetOrientation(q);
}
