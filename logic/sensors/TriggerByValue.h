#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

namespace GameLogic {

// Compares a legacy dragger's displacement, or else a legacy rotator's angle, with a limit. Floats are
// compared exactly. With neither piece set there is no value and the sensor is not met.
class TriggerByValue : public Sensor {
 public:
  enum class TypeOfTrigger { LessThan = 0, MoreThan = 1, EqualTo = 2, NotEqualTo = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(TypeOfTrigger, LessThan, MoreThan, EqualTo, NotEqualTo)

  Ref<DEPRECATED_DraggerDriver> dragger;
  Ref<DEPRECATED_RotatorDriver> rotator;
  TypeOfTrigger typeOfTrigger = TypeOfTrigger::LessThan;
  float LimitValue = 0.0f;
  float value = 0.0f;  // the value last read

  void Start() override;
  bool AreConditionsMet() override;

 private:
  bool ReadValue();
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(TriggerByValue, (Sensor), (dragger, rotator, typeOfTrigger, LimitValue))
}  // namespace GameLogic
