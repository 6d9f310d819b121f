/*
 * Keeps a turn as an angle in degrees about an axis of a recorded rest frame and converts it into
 * the orientation an actuator takes as its target. Storing an angle and turning the piece are
 * separate steps, which ForceCurrentAngle joins. The rest frame is read from the actuator's own
 * transform, so it has to be recorded while the piece is at rest. The linear actuator writes a
 * target to its transform at once, while the physics one approaches it in FixedUpdate.
 */
#include "movers/legacy/RotatorDriver.h"

#include <cmath>

#include "movers/legacy/InteractableUtil.h"

// Null both for no actuator and for one of another type, which is why the callers here test the
// result.
DEPRECATED_RotatorActuator* DEPRECATED_RotatorDriver::rotatorActuator() const {
  return dynamic_cast<DEPRECATED_RotatorActuator*>(actuator.get());
}

void DEPRECATED_RotatorDriver::SetRotatorActuator(DEPRECATED_RotatorActuator* value) { actuator = value; }

// Ending a preview first turns the piece back to angle 0 of the old rest frame; otherwise
// UpdateOriginFrame would record the previewed turn as the new rest. Outside a preview, the pose
// the actuator has now becomes angle 0.
void DEPRECATED_RotatorDriver::ResetToStartOrientation() {
  if (isPreviewing) {
    isPreviewing = false;
    ForceCurrentAngle(0.0f);
  }
  UpdateOriginFrame();
  ForceCurrentAngle(0.0f);
}

void DEPRECATED_RotatorDriver::UpdateOriginFrame() {
  if (const DEPRECATED_RotatorActuator* a = rotatorActuator())
    originFrameInParentSpace.Set(a->transform()->localRotation(), a->transform()->localPosition());
}

void DEPRECATED_RotatorDriver::ForceCurrentAngle(float value) {
  SetCurrentAngle(value);
  if (DEPRECATED_RotatorActuator* a = rotatorActuator())
    a->ForceTargetOrientation(CalculateLocalOrientationFromAngle(value));
}

Quaternion DEPRECATED_RotatorDriver::CalculateLocalOrientationFromAngle(float angle) const {
  return originFrameInParentSpace.Orientation * Quaternion::AngleAxis(angle, axis);
}

Quaternion DEPRECATED_RotatorDriver::CalculateOrientationFromAngleWS(float angle) {
  return (ParentFrame().Orientation * originFrameInParentSpace.Orientation) * Quaternion::AngleAxis(angle, axis);
}

void DEPRECATED_RotatorDriver::SetActuatorTargetOrientation(const Quaternion& rotation) {
  if (DEPRECATED_RotatorActuator* a = rotatorActuator()) a->SetTargetOrientation(rotation);
}

// Rounds first and clamps second, so a limit that is not a multiple of the step can still be the
// result. With a step of 90 and limits 0 to 100, an angle of 140 rounds to 180 and is clamped to
// 100.
float DEPRECATED_RotatorDriver::CalculateClosestStepAngle(float angle) const {
  // A zero step would divide into NaN; the angle then has no step to go to.
  float stepped = snapStep != 0.0f ? Mathf::Round(angle / snapStep) * snapStep : angle;
  if (limitRotation) stepped = Mathf::Clamp(stepped, minimumLimit, maximumLimit);
  return stepped;
}

// Takes out the rest orientation before measuring the angle. A quaternion holds no count of whole
// turns, so they are lost here.
float DEPRECATED_RotatorDriver::CalculateClosestStepRotation(const Quaternion& rotation) const {
  const Quaternion fromRest = Quaternion::Inverse(originFrameInParentSpace.Orientation) * rotation;
  return CalculateClosestStepAngle(SignedAngleAbout(fromRest, axis));
}

Vector3 DEPRECATED_RotatorDriver::GetPlaneNormalWS() {
  return (ParentFrame().Orientation * originFrameInParentSpace.Orientation) * axis;
}

Vector3 DEPRECATED_RotatorDriver::GetPlaneFirstAxisLS() const {
  // Removes the part of v along the axis, which takes the axis to be of unit length.
  auto without = [this](const Vector3& v) { return v - axis * Vector3::Dot(v, axis); };
  Vector3 first = without(Vector3::forward);
  // When the axis is parallel to forward almost nothing is left to normalize; right is then
  // perpendicular to the axis and takes its place.
  if (first.magnitude() <= 1e-5f) first = without(Vector3::right);
  return first.normalized();
}

float DEPRECATED_RotatorDriver::SignedAngleAbout(const Quaternion& rotation, const Vector3& against) {
  float angle = 0.0f;
  Vector3 turnAxis;
  rotation.ToAngleAxis(angle, turnAxis);
  const bool finite = std::isfinite(turnAxis.x) && std::isfinite(turnAxis.y) && std::isfinite(turnAxis.z);
  if (!finite || turnAxis == Vector3::zero || !std::isfinite(angle)) return 0.0f;
  return Vector3::Dot(turnAxis, against) < 0.0f ? -angle : angle;
}

void DEPRECATED_RotatorActuator::ForceTargetOrientation(const Quaternion& target) {
  SetTargetOrientation(target);
  transform()->SetLocalRotation(target);
}

void DEPRECATED_RotatorGearedDriver::UpdateGearedObjectTarget() {
  SetActuatorTargetOrientation(CalculateLocalOrientationFromAngle(GetOutputAngle()));
}

float DEPRECATED_RotatorGearedDriver::GetOutputAngle() {
  // The gear result is in whole turns: 0.25 becomes 90 degrees.
  return InteractableUtil::CalculateOutputForGearedDriver(inputDriver.get(), inputActuator.get(), gearMultiplier) *
         360.0f;
}

void DEPRECATED_RotatorGearedDriver::ForceGearedObjectTarget() { ForceCurrentAngle(GetOutputAngle()); }

void DEPRECATED_RotatorLinearActuator::SetTargetOrientation(const Quaternion& target) {
  _targetOrientation = target;
  transform()->SetLocalRotation(target);
}

void DEPRECATED_RotatorPhysicsActuator::FixedUpdate() {
  Transform* t = transform();
  // The turn still to go, in the piece's own space, which is why the step below is multiplied on
  // the right.
  const Quaternion q = Quaternion::Inverse(t->localRotation()) * _targetOrientation;
  float theta = 0.0f;
  Vector3 a;
  q.ToAngleAxis(theta, a);
  const bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
  if (!finite || a == Vector3::zero || theta == 0.0f) {
    t->SetLocalRotation(_targetOrientation);
  } else {
    const float dt = Time::fixedDeltaTime();
    // Critical damping for this spring and mass: 400 and 1 give 40.
    const float damping = 2.0f * std::sqrt(followSpringConstant * mass);
    // The velocity is updated before it is used for the step. From rest, 90 degrees away, with the
    // default values and a step of 0.02 s, it becomes 400 * 90 * 0.02 = 720 degrees per second,
    // which turns the piece by 14.4 degrees.
    _currentAngularVelocity += (a * (followSpringConstant * theta) - _currentAngularVelocity * damping) * (dt / mass);
    const float speed = _currentAngularVelocity.magnitude();
    if (speed > 0.0f)
      t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(speed * dt, _currentAngularVelocity));
  }
  // Counts as moving above 0.01 degrees per fixed step, which is 0.5 degrees per second at a step
  // of 0.02 s.
  _isMoving = _currentAngularVelocity.magnitude() * Time::fixedDeltaTime() > 0.01f;
}
