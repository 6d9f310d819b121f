#include "movers/sensors/MoverDisplacementSensors.h"

#include <cmath>

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

namespace {

Mover* Resolve(const Ref<Mover>& mover, bool& reported, const Component* sensor) {
  Mover* target = mover.get();
  if (target == nullptr && !reported) {
    reported = true;
    D::Error("Movers", "No mover set on sensor; it stays unmet", sensor);
  }
  return target;
}

}  // namespace

bool MoverDisplacementSensor::FloatBetween(float min, float max, float value) {
  return min <= max ? (value >= min && value <= max) : (value >= max && value <= min);
}

void MoverDisplacementSensor::Update() {
  const Mover* target = Resolve(mover, _reportedMissing, this);
  if (target == nullptr) {
    _moverAtValue = false;
    return;
  }
  const float value = target->limits.motionType == MoverLimits::MotionType::Translate
                          ? target->motionInfo.CurrentDisplacement
                          : std::fabs(target->motionInfo.CurrentAngle);
  if (_firstFrame) {
    _firstFrame = false;
    _lastFrameDisplacement = value;
    return;
  }
  switch (conditionType) {
    case ConditionType::Equal:
      _moverAtValue = FloatBetween(_lastFrameDisplacement, value, DisplacementValue);
      break;
    case ConditionType::GreaterThan:
      _moverAtValue = value > DisplacementValue;
      break;
    case ConditionType::SmallerThan:
      _moverAtValue = value < DisplacementValue;
      break;
  }
  _lastFrameDisplacement = value;
}

bool MoverDisplacementSensor::AreConditionsMet() {
  const Mover* target = mover.get();
  if (target == nullptr) return false;
  return _moverAtValue && (!whenAtRest || !target->IsMoving());
}

float OrrinetAngleDisplacementSensor::WrapAngle(float value) {
  float wrapped = value - std::ceil(value / 360.0f) * 360.0f;
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped;
}

bool OrrinetAngleDisplacementSensor::AngleBetween(float maxDelta, float value) const {
  return Mathf::DeltaAngle(value, DisplacementValue) <= maxDelta;
}

void OrrinetAngleDisplacementSensor::Update() {
  const Mover* target = Resolve(mover, _reportedMissing, this);
  if (target == nullptr) {
    _moverAtValue = false;
    return;
  }
  const float value = target->limits.motionType == MoverLimits::MotionType::Rotate
                          ? WrapAngle(target->motionInfo.CurrentAngle)
                          : target->motionInfo.CurrentDisplacement;
  moverValue = value;
  if (_firstFrame) {
    _firstFrame = false;
    _lastFrameDisplacement = value;
    return;
  }
  switch (conditionType) {
    case ConditionType::WithinLimits:
      _moverAtValue = FloatBetween(WrapAngle(minLimit), WrapAngle(maxLimit), value);
      break;
    case ConditionType::Equal:
      _moverAtValue = FloatBetween(_lastFrameDisplacement, value, DisplacementValue);
      break;
    case ConditionType::GreaterThan:
      _moverAtValue = value > DisplacementValue;
      break;
    case ConditionType::SmallerThan:
      _moverAtValue = value < DisplacementValue;
      break;
  }
  _lastFrameDisplacement = value;
}

bool OrrinetAngleDisplacementSensor::AreConditionsMet() {
  const Mover* target = mover.get();
  if (target == nullptr) return false;
  return _moverAtValue && (!whenAtRest || !target->IsMoving());
}
