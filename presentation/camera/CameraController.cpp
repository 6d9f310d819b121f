/*
 * Moves the camera rig's movement target, either at once to a given point or by a spring that
 * chases an object. Both ways write the same local position. Each fixed step ends with the region
 * clamp, with or without a followed object, so a direct move stays unclamped until the next step.
 */
#include "presentation/camera/CameraController.h"

#include <cmath>

namespace {
// Closer than this the spring stops and the target is placed exactly.
constexpr float kSnapDistance = 0.001f;
}  // namespace

CameraController* CameraController::Instance() {
  if (CameraController* controller = Slot()) return controller;
  CameraController* found = FindObjectOfType<CameraController>();
  if (found != nullptr) SetSlot(found);
  return found;
}

void CameraController::Start() {
  // Reset before the early return, so a rig without a starting target still begins with the
  // default names.
  CameraTarget::ResetCurrentCameraTargetNames();
  Transform* moving = cameraMovementTarget.get();
  const CameraTarget* start = startingTarget.get();
  if (start == nullptr || moving == nullptr) return;
  moving->SetPosition(start->transform()->position());
  moving->SetLocalRotation(start->transform()->rotation());
  CameraTarget::SetCurrentCameraTargetNames(start->gameObject()->name, std::string());
}

void CameraController::FixedUpdate() { StepFollow(Time::fixedDeltaTime()); }

void CameraController::StepFollow(float dt) {
  Transform* moving = cameraMovementTarget.get();
  if (moving == nullptr) return;
  Vector3 p = moving->localPosition();
  if (const Transform* followed = followTarget.get()) {
    Vector3 e = moving->InverseTransformPoint(followed->position());
    // Taking off the offset leaves the distance still to close; a zero z keeps depth out of the
    // spring.
    e.x -= _followTargetOffset.x;
    e.y -= _followTargetOffset.y;
    e.z = 0.0f;
    if (e.magnitude() > kSnapDistance) {
      const float k = followSpringConstant;
      const float c = 2.0f * std::sqrt(k);  // critical damping
      Vector3& v = _followSpringPreviousVelocity;
      // The position step uses the velocity just updated. From rest, 1 unit away, with k = 400, c
      // = 40 and dt = 0.02, v becomes 8 and p moves 0.16.
      v = v + (k * e - c * v) * dt;
      p = p + v * dt;
    } else {
      const Vector3 inRoot = transform()->InverseTransformPoint(followed->position());
      p = Vector3(inRoot.x - _followTargetOffset.x, inRoot.y - _followTargetOffset.y, 0.0f);
    }
  }
  if (const CameraRegion* region = cameraRegion.get()) {
    const Transform* parent = moving->parent();
    Vector3 w = parent != nullptr ? parent->TransformPoint(p) : p;
    w = region->CalculateClosestPointInsideRegion(w);
    p = parent != nullptr ? parent->InverseTransformPoint(w) : w;
  }
  moving->SetLocalPosition(p);
}

Transform* CameraController::OrientationSpace() const {
  if (Transform* space = cameraOrientationSpace.get()) return space;
  const Transform* moving = cameraMovementTarget.get();
  return moving != nullptr ? moving->parent() : nullptr;
}

void CameraController::LookAtWorldPoint(Vector3 point, bool moveOnZAxis) {
  Transform* moving = cameraMovementTarget.get();
  if (moving == nullptr) return;
  const Transform* space = OrientationSpace();
  const Vector3 l = space != nullptr ? space->InverseTransformPoint(point) : point;
  moving->SetLocalPosition(Vector3(l.x, l.y, moveOnZAxis ? l.z : moving->localPosition().z));
}

void CameraController::RotateTowardsOrientation(Quaternion orientation) {
  if (Transform* moving = cameraMovementTarget.get()) moving->SetLocalRotation(orientation);
}

void CameraController::FollowObject(Transform* target, bool maintainOffset) {
  followTarget = target;
  const Transform* moving = cameraMovementTarget.get();
  // An object at (3, 1) in the movement target's frame gives offset (3, 1), so the first error is
  // zero and nothing jumps. A zero offset centres on the object.
  _followTargetOffset = maintainOffset && target != nullptr && moving != nullptr
                            ? moving->InverseTransformPoint(target->position())
                            : Vector3::zero;
}
