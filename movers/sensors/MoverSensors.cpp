/*
 * Sensors that answer whether a mover is at a limit, turning fast enough, at rest, or changing
 * between rest and motion. Three of them work out their answer in Update and only return it when
 * asked, while MoverAtRestSensor looks at the mover on each query. All are unmet without a mover,
 * and each logs that once, either in Start or through Resolve.
 */
#include "movers/sensors/MoverSensors.h"

#include <cmath>

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

namespace {

constexpr const char* NO_MOVER = "No mover set on sensor!";

// Logs once; the sensor then stays unmet.
Mover* Resolve(const Ref<Mover>& mover, bool& reported, const Component* sensor) {
  Mover* target = mover.get();
  if (target == nullptr && !reported) {
    reported = true;
    D::Error("Movers", NO_MOVER, sensor);
  }
  return target;
}

}  // namespace

void MoverSensor::Update() {
  const Mover* target = Resolve(mover, _reportedMissing, this);
  if (target == nullptr) {
    _triggered = false;
    return;
  }
  const MoverLimits& limits = target->limits;
  // The sensor's own motionType picks both the value and the pair of limits, so the two stay in
  // the same unit.
  const bool translate = motionType == MoverLimits::MotionType::Translate;
  const float value = translate ? target->motionInfo.CurrentDisplacement : target->motionInfo.CurrentAngle;
  const float min = translate ? limits.minDisplacement : limits.minAngle;
  const float max = translate ? limits.maxDisplacement : limits.maxAngle;
  bool met = false;
  switch (condition) {
    case Condition::AtMin:
      // The tolerance accepts a mover that settles slightly off: with a minimum of 0, a value of
      // 0.001 still counts as at it.
      met = std::fabs(value - min) <= CustomEpsilon;
      break;
    case Condition::AtMax:
      met = std::fabs(value - max) <= CustomEpsilon;
      break;
    // Away from a limit is an exact test, so a mover resting just off it is both at and not at it.
    case Condition::NotAtMin:
      met = value != min;
      break;
    case Condition::NotAtMax:
      met = value != max;
      break;
  }
  // Rest is tested in the same update as the position, so both describe the same moment.
  _triggered = met && (!whenAtRest || !target->IsMoving());
}

void MoverMomentumSensor::Start() {
  if (_mover.get() == nullptr) D::Error("Movers", NO_MOVER, this);
}

void MoverMomentumSensor::Update() {
  Mover* target = _mover.get();
  if (target == nullptr) {
    _conditionsMetThisFrame = false;
    return;
  }
  const float fullSpeed = target->limits.maxAngularVelocity;
  const float speed = std::fabs(target->motionInfo.GetRotationalMomentum());
  // A mover with no full speed counts as not turning, which also avoids dividing by zero.
  const float fraction = fullSpeed > 0.0f ? Mathf::Clamp01(speed / fullSpeed) : 0.0f;
  // Strictly above: 90 out of 180 is 0.5 and does not meet a threshold of 0.5, and a threshold of
  // 1 cannot be met because of the clamp.
  _conditionsMetThisFrame = fraction > _threshold;
}

bool MoverAtRestSensor::AreConditionsMet() {
  const Mover* target = Resolve(mover, _reportedMissing, this);
  return target != nullptr && !target->IsMoving();
}

void MotionSensor::Start() {
  if (mover.get() == nullptr) D::Error("Movers", NO_MOVER, this);
}

void MotionSensor::Update() {
  const Mover* target = mover.get();
  if (target == nullptr) {
    _conditionsMetThisFrame = false;
    return;
  }
  const bool moving = target->IsMoving();
  switch (detectOn) {
    case DetectOn::AnyMotion:
      _conditionsMetThisFrame = moving;
      break;
    case DetectOn::StartMoving:
      // isMoving still holds the previous update's state here. It is false by default, so a mover
      // already in motion at the first update counts as starting.
      _conditionsMetThisFrame = moving && !isMoving;
      break;
    case DetectOn::StopMoving:
      _conditionsMetThisFrame = !moving && isMoving;
      break;
    case DetectOn::NoMotion:
      _conditionsMetThisFrame = !moving;
      break;
  }
  // Must follow the switch; written earlier, it would make starting and stopping impossible to
  // detect.
  isMoving = moving;
}
