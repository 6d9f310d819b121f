#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Counts calls from scripts; met once the count reaches the minimum, and stays met.
class CumulativeSensor : public Sensor {
 public:
  int minCountToTrigger = 2;

  bool AreConditionsMet() override { return _currentCount >= minCountToTrigger; }
  void IncrementTrigger() { ++_currentCount; }
  int currentCount() const { return _currentCount; }

 private:
  int _currentCount = 0;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CumulativeSensor, (), (minCountToTrigger))
}  // namespace GameLogic
