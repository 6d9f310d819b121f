#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Met when every listed sensor is met. All are asked, in order, without stopping early; an empty list is
// met and a missing entry is not.
class AndSensor : public Sensor {
 public:
  std::vector<Ref<Sensor>> sensors;

  bool AreConditionsMet() override;
};

// Met when at least one listed sensor is met. All are asked, in order; an empty list is not met and a
// missing entry adds nothing.
class OrSensor : public Sensor {
 public:
  std::vector<Ref<Sensor>> sensors;

  bool AreConditionsMet() override;
};

// Met when its sensor is not; a missing sensor counts as met.
class NotSensor : public Sensor {
 public:
  Ref<Sensor> sensor;

  bool AreConditionsMet() override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AndSensor, (), (sensors))
BOOST_DESCRIBE_STRUCT(OrSensor, (), (sensors))
BOOST_DESCRIBE_STRUCT(NotSensor, (), (sensor))
}  // namespace GameLogic
