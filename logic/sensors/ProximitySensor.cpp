/*
 * Update adds up the time two transforms spend within tolerance, and AreConditionsMet compares
 * that sum with the required time.
 */
#include "logic/sensors/ProximitySensor.h"

#include "core/logging/D.h"
#include "core/util/MathUtil.h"
#include "presentation/camera/CameraController.h"

namespace GameLogic {

void ProximitySensor::Update() {
  if (A == nullptr || B == nullptr) {
    if (!_reportedMissing) D::Error("Sensor", "ProximitySensor needs both A and B; it stays unmet", gameObject());
    // Never cleared, so the error is logged once per sensor.
    _reportedMissing = true;
    _timeConditionsAreMet = 0.0f;
    return;
  }
  if (IsWithinTolerance())
    _timeConditionsAreMet += Time::deltaTime();
  else
    _timeConditionsAreMet = 0.0f;
}

bool ProximitySensor::IsWithinTolerance() const {
  const Vector3 a = A->position();
  const Vector3 b = B->position();
  // Squared to match the squared distances below: a tolerance of 0.1 compares against 0.01.
  const float limit = tolerance * tolerance;
  if (distanceCalculation == DistanceCalculation::WorldSpace) return (a - b).sqrMagnitude() < limit;
  CameraController* rig = CameraController::Instance();
  // Without a camera rig the pair counts as apart, which resets the timer.
  if (rig == nullptr) return false;
  const Transform* frame = rig->transform();
  return MathUtil::DistanceSquaredCameraFlattened(frame->InverseTransformPoint(a), frame->InverseTransformPoint(b)) <
         limit;
}

}  // namespace GameLogic
