/*
 * Turns a finger's drag into the displacement of a sliding mover. TouchBegan fixes a drag plane in
 * the world and records where the piece stood; TouchMoved changes only the goal,
 * _desiredDisplacement, and Update walks _currentDisplacement towards it and hands it to the
 * translator. TouchEnded closes the interaction, also when TouchMoved calls it because the finger
 * strayed too far. Update, TouchMoved and TouchEnded do nothing until a TouchBegan that found a
 * mover has set _touching.
 */
#include "movers/drivers/DragTouchDriver.h"

#include "movers/drivers/SettingsService.h"
#include "movers/drivers/TouchCamera.h"
#include "movers/input/GameTouch.h"

void DragTouchDriver::Start() {
  if (mover.get() == nullptr && transform()->parent() != nullptr)
    mover = transform()->parent()->gameObject()->GetComponent<Mover>();
  if (mover.get() == nullptr) D::Error("Movers", "DragTouchDriver has no mover; the handle stays disabled", this);
  // The shared config is looked up once and kept, so giving the service another config later
  // doesn't reach handles that have already started.
  if (config.get() == nullptr && SettingsService::IsValid()) config = SettingsService::Instance()->dragInputConfig;
  if (config.get() == nullptr) D::Error("Movers", "DragTouchDriver has no DragInputConfig; using the defaults", this);
  _touchCollider = GetComponent<Collider>();
  if (InterfaceCollectorService::IsValid())
    InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(this);
}

const DragInputConfig& DragTouchDriver::Settings() const {
  static const DragInputConfig defaults;
  const DragInputConfig* authored = config.get();
  return authored != nullptr ? *authored : defaults;
}

bool DragTouchDriver::Enabled() {
  const Mover* target = mover.get();
  return target != nullptr && !target->Locked();
}

Vector3 DragTouchDriver::GetPlaneNormalWS() const {
  const Mover* target = mover.get();
  if (target == nullptr) return Vector3::zero;
  return target->transform()->TransformDirection(target->limits.GetTranslationPlaneNormalLS());
}

// Zeroes touchLS first, so GetTouchLS can ignore the result and still return zero on a miss. The
// plane stays where the touch began, while the result is in the mover's frame as it is now.
bool DragTouchDriver::TryGetTouchLS(const Vector2& screenPoint, Vector3& touchLS) const {
  touchLS = Vector3::zero;
  const Mover* target = mover.get();
  Camera* camera = CurrentTouchCamera();
  if (target == nullptr || camera == nullptr) return false;
  const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  float enter = 0.0f;
  if (!_touchPlane.Raycast(ray, enter)) return false;
  touchLS = target->transform()->InverseTransformPoint(ray.GetPoint(enter));
  return true;
}

Vector3 DragTouchDriver::GetTouchLS(const Vector2& screenPoint) const {
  Vector3 touchLS;
  TryGetTouchLS(screenPoint, touchLS);
  return touchLS;
}

// At unit scale, with a piece grabbed at displacement 2 that has since slid 1 while the finger
// went 3 along the axis, both local points have shifted back by 1, their difference is still 3 and
// the goal is 5, or 4 if that is the maximum.
float DragTouchDriver::CalculateDisplacementFromTouch(const Vector3& touchLS) const {
  const Mover* target = mover.get();
  if (target == nullptr) return _desiredDisplacement;
  // Both points in the piece's current frame, so the piece's own travel cancels out.
  const Vector3 grabbedLS = target->transform()->InverseTransformPoint(_touchBeganPositionWS);
  const float displacement = _touchBeganDisplacement + Vector3::Dot(touchLS - grabbedLS, target->limits.translateAxis);
  return Mathf::Clamp(displacement, target->limits.minDisplacement, target->limits.maxDisplacement);
}

void DragTouchDriver::TouchBegan(GameTouch& touch) {
  Mover* target = mover.get();
  if (target == nullptr) return;
  _touching = true;
  _touchTime = 0.0f;
  _touchBeganDisplacement = target->motionInfo.CurrentDisplacement;
  // Goal and current value both start at the piece's own displacement, so grabbing it causes no
  // jump.
  _desiredDisplacement = _currentDisplacement = _touchBeganDisplacement;
  _touchPlane = Plane(GetPlaneNormalWS(), touch.startWorldPosition);
  _touchBeganPositionWS = touch.startWorldPosition;
  Vector3 touchLS;
  // Needs the plane, the grabbed point and the starting displacement set above. The finger may
  // already have left the point it first touched, and that travel counts at once.
  if (TryGetTouchLS(touch.position, touchLS)) _desiredDisplacement = CalculateDisplacementFromTouch(touchLS);
  // Read before StartInteraction, so that TouchEnded can tell whether the touch found the piece at
  // rest.
  _onControlBeganState = target->translator.CurrentState();
  target->StartInteraction();
}

void DragTouchDriver::Update() {
  if (!_touching) return;
  Mover* target = mover.get();
  if (target == nullptr) return;
  const float dt = Time::deltaTime();
  _touchTime += dt;
  // Runs while the finger is still too, so a lagging piece keeps catching up. At 35 units per
  // second, a frame of 0.02 s moves it at most 0.7.
  _currentDisplacement = Mathf::MoveTowards(_currentDisplacement, _desiredDisplacement, Settings().maxSpeed * dt);
  target->translator.SetDisplacement(_currentDisplacement);
}

void DragTouchDriver::TouchMoved(GameTouch& touch) {
  if (!_touching) return;
  Vector3 touchLS;
  // A ray that misses the plane leaves the piece's goal where it was rather than at the plane's origin.
  if (!TryGetTouchLS(touch.position, touchLS)) return;
  _desiredDisplacement = CalculateDisplacementFromTouch(touchLS);
  if (Settings().releaseOverDistance && ShouldRelease(touchLS)) {
    // Ends the interaction before the touch lets go of this driver; _touching is then false, so a
    // further TouchEnded returns at once.
    TouchEnded(touch);
    touch.AssignDriver(nullptr);
  }
}

Bounds DragTouchDriver::GetTouchBounds() const {
  const Mover* target = mover.get();
  if (target == nullptr) return Bounds();
  const Vector3 pivot = target->transform()->position();
  const Collider* collider = _touchCollider.get();
  const Bounds handle = collider != nullptr ? collider->bounds() : Bounds(transform()->position(), Vector3::zero);
  // The handle may sit away from the mover's pivot, so its box is carried to both limits by this
  // offset.
  const Vector3 offset = handle.center - pivot;
  Bounds bounds(target->translator.GetMaxLimitWS() + offset, handle.size());
  bounds.Encapsulate(Bounds(target->translator.GetMinLimitWS() + offset, handle.size()));
  bounds.Encapsulate(pivot);
  return bounds;
}

bool DragTouchDriver::ShouldRelease(const Vector3& touchLS) const {
  const Mover* target = mover.get();
  if (target == nullptr) return true;
  const Vector3 touchWS = target->transform()->TransformPoint(touchLS);
  const Bounds bounds = GetTouchBounds();
  if (bounds.Contains(touchWS)) return false;
  const float distance = Mathf::Sqrt(bounds.SqrDistance(touchWS));
  const float alongAxis = Mathf::Abs(Vector3::Dot(touchLS.normalized(), target->limits.translateAxis));
  const DragInputConfig& settings = Settings();
  // The allowance grows with the touch's alignment to the axis, seen from the mover's origin: a
  // local touch of (4, 3, 0) on an x axis gives 0.8, so 1.5 and 3.0 blend to 2.7.
  return distance > Mathf::Lerp(settings.offAxisReleaseDist, settings.onAxisReleaseDist, alongAxis);
}

void DragTouchDriver::TouchEnded(GameTouch&) {
  if (!_touching) return;
  _touching = false;
  Mover* target = mover.get();
  if (target == nullptr) return;
  target->EndInteraction();
  // All three must hold: with the default limits, a 0.2 s touch on a resting piece with momentum
  // 0.5 wobbles it, and a 0.4 s touch doesn't.
  const bool poke = _touchTime < maxTimeForWobble &&
                    Mathf::Abs(target->motionInfo.GetTranslationMomentum()) < maxMomentumForWoble &&
                    _onControlBeganState == MoverTranslator::State::Rest;
  if (poke) target->translator.Wobble();
}
