/*
 * Casts a ray every frame while flowing and moves the wet flag to the blocker it hits. A stopped
 * flow, a miss and a fresh hit all go through StopWater, so the blocker wetted last is dried
 * before another gets wet.
 */
#include "presentation/water/WaterSource.h"

#include "presentation/water/WaterBlocker.h"

void WaterSource::StopWater() {
  GameObject* blockerObject = _currentBlocker.get();
  if (blockerObject == nullptr) return;
  WaterBlocker* blocker = blockerObject->GetComponent<WaterBlocker>();
  if (blocker == nullptr || !blocker->TheresWaterHere) return;
  blocker->TheresWaterHere = false;
  _currentBlocker = nullptr;
}

void WaterSource::Update() {
  if (!ActivateWaterFlow) {
    StopWater();
    return;
  }
  const Ray down(transform()->position(), -transform()->up());
  RaycastHit hit;
  if (!Physics::Raycast(down, hit, Physics::Infinity, mask)) {
    StopWater();
    return;
  }
  _hit = hit;
  // A blocker hit again goes to false and back to true within this call, so its own Update sees no
  // change.
  StopWater();
  Transform* hitTransform = hit.transform();
  WaterBlocker* blocker = hitTransform != nullptr ? hitTransform->gameObject()->GetComponent<WaterBlocker>() : nullptr;
  // Something on the blocker layer that is no blocker takes the water as a miss would: nothing gets wet.
  if (blocker == nullptr) {
    _currentBlocker = nullptr;
    return;
  }
  blocker->TheresWaterHere = true;
  _currentBlocker = blocker->gameObject();
}
