/*
 * Tests target positions against boxes and folds the answers of several boxes into one sensor
 * result. MultiVolumeSensor::Start must run first, to gather the detectors; Update then caches the
 * result. A trigger that asks before that frame's Update gets the previous frame's answer.
 */
#include "logic/sensors/VolumeSensors.h"

#include "core/logging/D.h"

namespace GameLogic {

bool VolumeDetector::IsObjectInBounds() const {
  const Bounds box(transform()->position(), size);
  bool anyInside = false;
  for (const Ref<Transform>& target : targets()) {
    if (target == nullptr) continue;
    const bool inside = box.Contains(target->position());
    // One target inside and one outside gives false with allObjectsMustBeInBounds and true without
    // it.
    if (allObjectsMustBeInBounds && !inside) return false;
    anyInside = anyInside || inside;
  }
  return anyInside;
}

void VolumeDetector::ShareTargetsOf(MultiVolumeSensor* sensor) { _sharedFrom = sensor; }

const std::vector<Ref<Transform>>& VolumeDetector::targets() const {
  if (const MultiVolumeSensor* sensor = _sharedFrom.get()) return sensor->targetObjects;
  return targetObjects;
}

void MultiVolumeSensor::Start() {
  _detectors.clear();
  for (VolumeDetector* detector : gameObject()->GetComponentsInChildren<VolumeDetector>()) {
    detector->ShareTargetsOf(this);
    _detectors.emplace_back(detector);
  }
  if (_detectors.empty()) D::Error("Sensor", "MultiVolumeSensor has no VolumeDetector among its children", gameObject());
}

void MultiVolumeSensor::Update() {
  _objectIsInVolumes = false;
  for (const Ref<VolumeDetector>& detector : _detectors) {
    // One box is enough, so the detectors after the first match are not asked.
    if (detector != nullptr && detector->IsObjectInBounds()) {
      _objectIsInVolumes = true;
      return;
    }
  }
}

}  // namespace GameLogic
