/*
 * Turns the value of a legacy driver into a yes or no. Two sensors refresh _triggered in Update,
 * while the angle sensor works out its answer when AreConditionsMet is called. A missing driver
 * gives false throughout, even for the conditions that ask for a piece not at a limit.
 */
#include "movers/legacy/LegacySensors.h"

#include <cmath>

#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

void DraggerSensor::Update() {
  const DEPRECATED_DraggerDriver* d = dragger.get();
  if (d == nullptr) {
    _triggered = false;
    return;
  }
  const float value = d->currentDisplacement();
  switch (condition) {
    case Condition::AtMin:
      // Exact equality, with no tolerance: a value just short of the limit does not count as being
      // there.
      _triggered = value == d->minDisplacement;
      break;
    case Condition::AtMax:
      _triggered = value == d->maxDisplacement;
      break;
    case Condition::NotAtMin:
      _triggered = value != d->minDisplacement;
      break;
    case Condition::NotAtMax:
      _triggered = value != d->maxDisplacement;
      break;
  }
}

bool DEPRECATED_RotatorAngleSensor::AreConditionsMet() {
  const DEPRECATED_RotatorDriver* d = rotatorDriver.get();
  if (d == nullptr) return false;
  float difference = d->currentAngle() - triggerAngle;
  if (wrapAngle) difference = Mathf::Repeat(difference, 360.0f);
  // The bound is exclusive: without wrapping, a trigger angle of 90 and a tolerance of 5 accept 94
  // but not 95.
  return std::fabs(difference) < angleTolerance;
}

void DEPRECATED_RotatorSensor::Update() {
  const DEPRECATED_RotatorDriver* d = rotator.get();
  if (d == nullptr) {
    _triggered = false;
    return;
  }
  const float value = d->currentAngle();
  switch (condition) {
    case Condition::RotatorAtMin:
      _triggered = value == d->minimumLimit;
      break;
    case Condition::RotatorAtMax:
      _triggered = value == d->maximumLimit;
      break;
    case Condition::RotatorNotAtMin:
      _triggered = value != d->minimumLimit;
      break;
    case Condition::RotatorNotAtMax:
      _triggered = value != d->maximumLimit;
      break;
  }
}
