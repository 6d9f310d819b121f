/*
 * Places a sliding piece by a single number, its displacement along axis from a rest frame held in
 * parent space. Drivers turn that number into a local position and hand it to an actuator, which
 * either jumps there or springs towards it on the fixed step. The geared driver recomputes its
 * number from its input every Update. The rest frame must be captured before displacements are
 * converted, which Awake does through ResetToStartDisplacement.
 */
#include "movers/legacy/DraggerDriver.h"

#include <cmath>
#include <limits>

#include "movers/legacy/InteractableUtil.h"

void DEPRECATED_DraggerDriver::Awake() {
  ResetToStartDisplacement();
  ClampLimits();
}

DEPRECATED_DraggerActuator* DEPRECATED_DraggerDriver::draggerActuator() const {
  return dynamic_cast<DEPRECATED_DraggerActuator*>(actuator.get());
}

void DEPRECATED_DraggerDriver::SetDraggerActuator(DEPRECATED_DraggerActuator* value) { actuator = value; }

void DEPRECATED_DraggerDriver::ResetToStartDisplacement() {
  // A previewed piece stands away from its rest pose, so it is put back using the old frame first.
  // Otherwise UpdateOriginFrame would take the previewed pose as the new rest.
  if (isPreviewing) {
    isPreviewing = false;
    ForceDisplacement(0.0f);
  }
  UpdateOriginFrame();
  ForceDisplacement(0.0f);
}

void DEPRECATED_DraggerDriver::UpdateOriginFrame() {
  if (const DEPRECATED_DraggerActuator* a = draggerActuator())
    originFrameInParentSpace.Set(a->transform()->localRotation(), a->transform()->localPosition());
}

void DEPRECATED_DraggerDriver::ClampLimits() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The minimum cannot rise above 0 nor the maximum fall below it, so the rest pose stays within
  // the limits: (2, -3) becomes (0, 0).
  minDisplacement = Mathf::Clamp(minDisplacement, -inf, 0.0f);
  maxDisplacement = Mathf::Clamp(maxDisplacement, 0.0f, inf);
}

void DEPRECATED_DraggerDriver::SetLimits(float min, float max) {
  minDisplacement = min;
  maxDisplacement = max;
  ClampLimits();
}

void DEPRECATED_DraggerDriver::ForceDisplacement(float value) {
  _currentDisplacement = value;
  if (DEPRECATED_DraggerActuator* a = draggerActuator())
    a->ForceTargetPosition(CalculateLocalPositionFromDisplacement(value));
}

Vector3 DEPRECATED_DraggerDriver::CalculateLocalPositionFromDisplacement(float displacement) const {
  // With no rest turn, rest position (1, 0, 0) and axis right, a displacement of 2 gives (3, 0,
  // 0).
  return originFrameInParentSpace * (axis * displacement);
}

void DEPRECATED_DraggerDriver::SetActuatorTargetPosition(const Vector3& position) {
  if (DEPRECATED_DraggerActuator* a = draggerActuator()) a->SetTargetPosition(position);
}

float DEPRECATED_DraggerDriver::CalculateClosestUnitDisplacement(float displacement) const {
  // Clamping comes after rounding, so the result can be a limit that is not whole: with a maximum
  // of 2.5, 3.2 rounds to 3 and ends at 2.5.
  return Mathf::Clamp(Mathf::Round(displacement), minDisplacement, maxDisplacement);
}

float DEPRECATED_DraggerDriver::CalculateClosestUnitDisplacementFromPosition(const Vector3& localPosition) const {
  const Vector3 inRest = FrameTransform::Inverse(originFrameInParentSpace) * localPosition;
  // The dot product keeps only the part along the axis, so sideways offset is ignored. It equals
  // the displacement only for an axis of unit length.
  return CalculateClosestUnitDisplacement(Vector3::Dot(inRest, axis));
}

Vector3 DEPRECATED_DraggerDriver::GetAxisWS() { return RestFrameWS().Orientation * axis; }

Vector3 DEPRECATED_DraggerDriver::GetPlaneNormalLS() const {
  auto without = [this](const Vector3& v) { return v - axis * Vector3::Dot(v, axis); };
  Vector3 normal = without(Vector3::forward);
  // An axis along forward leaves nothing once its own part is removed, so right takes over to
  // avoid normalising a zero vector.
  if (normal.magnitude() <= 1e-5f) normal = without(Vector3::right);
  return normal.normalized();
}

Vector3 DEPRECATED_DraggerDriver::GetPlaneNormalWS() { return RestFrameWS().Orientation * GetPlaneNormalLS(); }

Vector3 DEPRECATED_DraggerDriver::GetPlaneSecondAxisWS() { return Vector3::Cross(GetPlaneNormalWS(), GetAxisWS()); }

Vector3 DEPRECATED_DraggerDriver::GetUnitPositionLS(float n) const {
  return axis * Mathf::Clamp(n, minDisplacement, maxDisplacement);
}

Vector3 DEPRECATED_DraggerDriver::GetUnitPositionWS(float n) { return RestFrameWS() * GetUnitPositionLS(n); }

void DEPRECATED_DraggerActuator::ForceTargetPosition(const Vector3& target) {
  SetTargetPosition(target);
  // Moves the piece even when the actuator would only spring towards the target.
  transform()->SetLocalPosition(target);
}

void DEPRECATED_DraggerGearedDriver::UpdateGearedObjectTarget() {
  _currentDisplacement = GetDesiredDisplacement();
  SetActuatorTargetPosition(CalculateLocalPositionFromDisplacement(_currentDisplacement));
}

// Folds the geared output back and forth between the limits. With limits -2 and 4, an output of 5
// is 7 above the minimum; PingPong over a range of 6 gives 5, so the result is 3.
float DEPRECATED_DraggerGearedDriver::GetDesiredDisplacement() {
  const float output =
      InteractableUtil::CalculateOutputForGearedDriver(inputDriver.get(), inputActuator.get(), gearedMultiplier);
  // PingPong of a zero range is 0: a piece without travel stays at its minimum.
  return minDisplacement + Mathf::PingPong(output - minDisplacement, maxDisplacement - minDisplacement);
}

void DEPRECATED_DraggerGearedDriver::ForceGearedObjectTarget() {
  _currentDisplacement = GetDesiredDisplacement();
  if (DEPRECATED_DraggerActuator* a = draggerActuator())
    a->ForceTargetPosition(CalculateLocalPositionFromDisplacement(_currentDisplacement));
}

void DEPRECATED_DraggerLinearActuator::SetTargetPosition(const Vector3& target) {
  _targetPosition = target;
  transform()->SetLocalPosition(target);
}

float DEPRECATED_DraggerPhysicsActuator::CalculateCriticalDamping(float k, float m) { return 2.0f * std::sqrt(k * m); }

void DEPRECATED_DraggerPhysicsActuator::FixedUpdate() {
  Transform* t = transform();
  const Vector3 error = _targetPosition - t->localPosition();
  // Close enough to snap, which spares the piece an endless tiny approach.
  if (error.magnitude() <= 0.001f) {
    t->SetLocalPosition(_targetPosition);
    return;
  }
  const float dt = Time::fixedDeltaTime();
  const float damping = CalculateCriticalDamping(followSpringConstant, mass);
  // Velocity is updated before position, and the position step uses the new value. From rest with
  // error 1, spring 400, mass 1 and a step of 0.02, velocity becomes 8 and the piece moves 0.16.
  // Mass must not be zero.
  _previousVelocityLS += (error * followSpringConstant - _previousVelocityLS * damping) * (dt / mass);
  t->SetLocalPosition(t->localPosition() + _previousVelocityLS * dt);
}
