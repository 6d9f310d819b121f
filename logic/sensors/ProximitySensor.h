#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Met once two transforms have stayed closer than the tolerance for longer than `time`; one frame apart
// starts the count again.
class ProximitySensor : public Sensor {
 public:
  enum class DistanceCalculation { WorldSpace = 0, CameraSpace = 1 };

  Ref<Transform> A;
  Ref<Transform> B;
  float tolerance = 0.1f;  // world units; the comparison is strict
  float time = 0.2f;       // seconds
  // CameraSpace measures in the camera rig's frame with the view depth flattened out.
  DistanceCalculation distanceCalculation = DistanceCalculation::WorldSpace;

  void Update() override;
  bool AreConditionsMet() override { return _timeConditionsAreMet > time; }

 private:
  bool IsWithinTolerance() const;

  float _timeConditionsAreMet = 0.0f;
  bool _reportedMissing = false;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(ProximitySensor::DistanceCalculation, WorldSpace, CameraSpace)
BOOST_DESCRIBE_STRUCT(ProximitySensor, (), (A, B, tolerance, time, distanceCalculation))
}  // namespace GameLogic
