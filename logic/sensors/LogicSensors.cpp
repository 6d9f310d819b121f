/*
 * Combines the answers of other sensors into one, treating an empty reference as a sensor that is
 * not met.
 */
#include "logic/sensors/LogicSensors.h"

namespace GameLogic {

bool AndSensor::AreConditionsMet() {
  bool met = true;
  for (const Ref<Sensor>& entry : sensors) {
    Sensor* sensor = entry.get();
    // Every sensor is asked: some keep state from being asked.
    met = (sensor != nullptr && sensor->AreConditionsMet()) && met;
  }
  return met;
}

bool OrSensor::AreConditionsMet() {
  bool met = false;
  for (const Ref<Sensor>& entry : sensors) {
    Sensor* sensor = entry.get();
    // The call stands left of the ||, so a result that is already true cannot skip it.
    met = (sensor != nullptr && sensor->AreConditionsMet()) || met;
  }
  return met;
}

bool NotSensor::AreConditionsMet() {
  Sensor* target = sensor.get();
  return target == nullptr || !target->AreConditionsMet();
}

}  // namespace GameLogic
