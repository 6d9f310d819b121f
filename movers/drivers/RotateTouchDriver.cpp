/*
 * Turns a finger's circling into the angle of a rotating mover. TouchBegan sets up a plane across
 * the rotation axis; each TouchMoved measures the angle swept since the previous hit on that plane
 * and adds it to _desiredAngle, which Update follows at a capped speed through the mover's
 * rotator. The sweep depends on _previousPlaneHitPosition, which TouchBegan seeds and each later
 * hit replaces. TouchEnded closes the interaction, also when the finger has got too far from the
 * point it grabbed.
 */
#include "movers/drivers/RotateTouchDriver.h"

#include "movers/drivers/SettingsService.h"
#include "movers/drivers/TouchCamera.h"
#include "movers/input/GameTouch.h"
#include "presentation/camera/CameraUtil.h"

namespace {

// Gives 0 for 0, so a press with no turning direction adds no push.
float SignOrZero(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void RotateTouchDriver::Start() {
  if (mover.get() == nullptr && transform()->parent() != nullptr)
    mover = transform()->parent()->gameObject()->GetComponent<Mover>();
  if (mover.get() == nullptr) D::Error("Movers", "RotateTouchDriver has no mover; the handle stays disabled", this);
  if (config.get() == nullptr && SettingsService::IsValid()) config = SettingsService::Instance()->rotateInputConfig;
  if (config.get() == nullptr)
    D::Error("Movers", "RotateTouchDriver has no RotateInputConfig; using the defaults", this);
  if (InterfaceCollectorService::IsValid())
    InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(this);
}

const RotateInputConfig& RotateTouchDriver::Settings() const {
  static const RotateInputConfig defaults;
  const RotateInputConfig* authored = config.get();
  return authored != nullptr ? *authored : defaults;
}

bool RotateTouchDriver::Enabled() {
  const Mover* target = mover.get();
  return target != nullptr && !target->Locked();
}

Vector3 RotateTouchDriver::GetRotationPlaneNormalWS() const {
  const Mover* target = mover.get();
  if (target == nullptr) return Vector3::zero;
  return target->transform()->TransformDirection(target->limits.rotationAxis);
}

// On a miss hit is left untouched, so callers must test the result before using it.
bool RotateTouchDriver::RayOnPlane(const Vector2& screenPoint, Ray& ray, Vector3& hit) const {
  Camera* camera = CurrentTouchCamera();
  if (camera == nullptr) return false;
  ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  float enter = 0.0f;
  if (!_touchPlane.Raycast(ray, enter)) return false;
  hit = ray.GetPoint(enter);
  return true;
}

void RotateTouchDriver::TouchBegan(GameTouch& touch) {
  Mover* target = mover.get();
  if (target == nullptr) return;
  _touching = true;
  const Vector3 pivot = target->transform()->position();
  const Vector3 axis = GetRotationPlaneNormalWS().normalized();
  // The plane's origin is the grabbed point dropped onto the axis. With the pivot at zero, a y
  // axis and a touch at (2, 3, 0) it is (0, 3, 0), which makes the lever arm (2, 0, 0).
  _touchPlaneOrigin = pivot + Vector3::Project(touch.startWorldPosition - pivot, axis);
  _touchPlane = Plane(axis, _touchPlaneOrigin);
  _touchBeganPositionLS = target->transform()->InverseTransformPoint(touch.startWorldPosition);
  _desiredAngle = _currentAngle = target->motionInfo.CurrentAngle;
  // Only a piece at rest gets the push; one already turning is caught at its present angle. The
  // plane must be set by now, as the push is worked out on it.
  if (!target->IsMoving()) _desiredAngle += GetInitPushAngle(touch.position);
  // Called for its side effect: it stores the first hit, from which the first TouchMoved measures.
  // The angle itself is dropped.
  GetDeltaAngleFromTouch(touch.position, true);
  target->StartInteraction();
}

// The result is the configured push, its negative or 0: 4, -4 or 0 degrees by default. Without a
// camera or a hit it is the positive push.
float RotateTouchDriver::GetInitPushAngle(const Vector2& screenPoint) const {
  const float push = Settings().pushAngle;
  Ray ray;
  Vector3 hit;
  if (!RayOnPlane(screenPoint, ray, hit)) return push;
  const Vector3 r = hit - _touchPlaneOrigin;
  const Vector3& d = ray.direction;
  const Vector3& n = _touchPlane.normal;
  const Vector3 turn = Vector3::Cross(r, r + d - d * Vector3::Dot(d, n)).normalized();
  return push * SignOrZero(Vector3::Dot(turn, n));
}

float RotateTouchDriver::GetDeltaAngleFromTouch(const Vector2& screenPoint, bool begin) {
  Ray ray;
  Vector3 hit;
  if (!RayOnPlane(screenPoint, ray, hit)) {
    _touchHitPosition = Vector3::zero;
    return 0.0f;
  }
  _touchHitPosition = hit;
  const Vector3 current = hit - _touchPlaneOrigin;
  const Vector3 previous = begin ? current : _previousPlaneHitPosition;
  // Angle is unsigned, so the cross product against the plane normal supplies the sign: from (1,
  // 0, 0) to (0, 0, 1) about y gives -90. A miss keeps the previous hit, and the next hit then
  // covers the whole gap.
  float angle = Vector3::Angle(previous, current);
  if (Vector3::Dot(Vector3::Cross(previous, current).normalized(), _touchPlane.normal) <= 0.0f) angle = -angle;
  _previousPlaneHitPosition = current;
  return angle;
}

float RotateTouchDriver::GetNewAngleFromDelta(float delta) const {
  // Adds to the goal, not to the lagging current angle, so fast turns aren't lost. Clamping the
  // sum lets a turn back act at once: 88 plus 5 stops at a limit of 90, and 5 back gives 85.
  const float angle = _desiredAngle + delta;
  const Mover* target = mover.get();
  if (target == nullptr || !target->limits.limitRotation) return angle;
  return Mathf::Clamp(angle, target->limits.minAngle, target->limits.maxAngle);
}

void RotateTouchDriver::Update() {
  if (!_touching) return;
  Mover* target = mover.get();
  if (target == nullptr) return;
  _currentAngle = Mathf::MoveTowards(_currentAngle, _desiredAngle, Settings().maxAngularSpeed * Time::deltaTime());
  target->rotator.SetRotationToAngle(_currentAngle);
}

void RotateTouchDriver::TouchMoved(GameTouch& touch) {
  if (!_touching) return;
  _desiredAngle = GetNewAngleFromDelta(GetDeltaAngleFromTouch(touch.position, false));
  if (Settings().releaseOverDist && ShouldRelease(touch)) {
    TouchEnded(touch);
    touch.AssignDriver(nullptr);
  }
}

bool RotateTouchDriver::ShouldRelease(const GameTouch& touch) const {
  const Mover* target = mover.get();
  Camera* camera = Camera::main();
  if (target == nullptr || camera == nullptr) return false;
  // The grabbed point is stored in the mover's frame and so rides with the piece; the distance is
  // how far the finger is from it on screen. At 0.01 units per pixel, 200 pixels make 2 units,
  // within the default 4.
  const Vector3 grabbed = camera->WorldToScreenPoint(target->transform()->TransformPoint(_touchBeganPositionLS));
  const float pixels = Vector2::Distance(Vector2(grabbed.x, grabbed.y), touch.position);
  return pixels * CameraUtil::GetPixelToWorldUnitsConversionFactor() > Settings().releaseDist;
}

void RotateTouchDriver::TouchEnded(GameTouch&) {
  if (!_touching) return;
  _touching = false;
  if (Mover* target = mover.get()) target->EndInteraction();
}
