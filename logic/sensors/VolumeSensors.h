#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "logic/sensors/Sensor.h"

namespace GameLogic {

class MultiVolumeSensor;

// An axis-aligned box around its object's position that tests where target transforms stand. Not a
// sensor itself: a MultiVolumeSensor above it asks it, and lends it its target list.
class VolumeDetector : public Component {
 public:
  std::vector<Ref<Transform>> targetObjects;  // used until a MultiVolumeSensor lends its own
  Vector3 size{2.0f, 2.0f, 2.0f};
  bool allObjectsMustBeInBounds = false;

  // Missing targets are skipped; no targets, or only missing ones, is false.
  bool IsObjectInBounds() const;
  // The sensor's list is read through the sensor, so later changes to it are seen here.
  void ShareTargetsOf(MultiVolumeSensor* sensor);
  const std::vector<Ref<Transform>>& targets() const;

 private:
  Ref<MultiVolumeSensor> _sharedFrom;
};

// Met when, in its last per-frame step, one of the volume detectors among its children held the targets.
class MultiVolumeSensor : public Sensor {
 public:
  std::vector<Ref<Transform>> targetObjects;

  void Start() override;
  void Update() override;
  bool AreConditionsMet() override { return _objectIsInVolumes; }

  const std::vector<Ref<VolumeDetector>>& detectors() const { return _detectors; }

 private:
  std::vector<Ref<VolumeDetector>> _detectors;
  bool _objectIsInVolumes = false;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(VolumeDetector, (), (targetObjects, size, allObjectsMustBeInBounds))
BOOST_DESCRIBE_STRUCT(MultiVolumeSensor, (), (targetObjects))
}  // namespace GameLogic
