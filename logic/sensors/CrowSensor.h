#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Met when, in its last per-frame step, the crow stood within half a unit of where the sensor stood when
// it woke.
class CrowSensor : public Sensor {
 public:
  static constexpr float IN_BOUNDS_DISTANCE = 0.5f;  // world units, inclusive

  Ref<Transform> crow;
  Vector3 targetPosition;  // where the sensor stood when it woke

  void Awake() override { targetPosition = transform()->position(); }
  void Update() override {
    _targetIsInBounds = crow != nullptr && Vector3::Distance(crow->position(), targetPosition) <= IN_BOUNDS_DISTANCE;
  }
  bool AreConditionsMet() override { return _targetIsInBounds; }

 private:
  bool _targetIsInBounds = false;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CrowSensor, (), (crow))
}  // namespace GameLogic
