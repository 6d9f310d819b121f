/*
 * Turns a legacy mover's position into a yes-or-no condition by reading the mover afresh each time
 * the condition is asked and comparing that reading with the limit.
 */
#include "logic/sensors/TriggerByValue.h"

#include "core/logging/D.h"

namespace GameLogic {

void TriggerByValue::Start() {
  if (dragger.get() != nullptr && rotator.get() != nullptr)
    D::Error("There's both a dragger AND a rotator assigned to the script, you should have just one.");
  else if (!ReadValue())
    D::Error("Triggers", "TriggerByValue " + gameObject()->name + " has neither a dragger nor a rotator: never met",
             this);
}

// The dragger wins when both are set. With neither, value keeps its last reading, and the false
// result is what keeps AreConditionsMet from comparing that old number.
bool TriggerByValue::ReadValue() {
  if (const DEPRECATED_DraggerDriver* d = dragger.get()) {
    value = d->currentDisplacement();
    return true;
  }
  if (const DEPRECATED_RotatorDriver* r = rotator.get()) {
    value = r->currentAngle();
    return true;
  }
  return false;
}

bool TriggerByValue::AreConditionsMet() {
  if (!ReadValue()) return false;
  switch (typeOfTrigger) {
    case TypeOfTrigger::LessThan:
      return value < LimitValue;
    case TypeOfTrigger::MoreThan:
      return value > LimitValue;
    case TypeOfTrigger::EqualTo:
      return value == LimitValue;
    case TypeOfTrigger::NotEqualTo:
      return value != LimitValue;
  }
  return false;
}

}  // namespace GameLogic
