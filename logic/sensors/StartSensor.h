#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Met during the scene's first frames: until two of its own per-frame steps have run. A trigger on it
// fires in the first frame (and the second when it asks before this sensor's step).
class StartSensor : public Sensor {
 public:
  void Update() override {
    if (_frameCount <= 1) ++_frameCount;
  }
  bool AreConditionsMet() override { return _frameCount < 2; }

 private:
  int _frameCount = 0;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(StartSensor, (), ())
}  // namespace GameLogic
