/*
 * Opens a lock in unit steps as its keys reach their maximum in order. Each update first counts
 * the keys in place and sets the lock's limits, then eases each key's bar towards the share of its
 * sensors that are met. The bars' positions in turn decide the count on later updates.
 */
#include "movers/props/OrganLock.h"

#include <cmath>

void OrganLock::Awake() {
  if (!lockMover) lockMover = GetComponent<Mover>();
}

void OrganLock::Update() {
  if (!lockMover) return;
  UpdateMover();
  UpdateBarPositions();
}

void OrganLock::UpdateMover() {
  Mover* lock = lockMover.get();
  // Must be read before SetLimits overwrites it, as it is the only record of the previous count.
  const float previousMax = lock->limits.maxDisplacement;
  int count = 0;
  for (const OrganKey& key : organKeys) {
    const Mover* mover = key.keyMover.get();
    if (mover == nullptr) break;
    // The first key out of place ends the count: with keys 0 and 2 in place but not 1, the count
    // is 1.
    if (!(std::fabs(mover->motionInfo.CurrentDisplacement - mover->limits.maxDisplacement) < KEY_IN_PLACE)) break;
    ++count;
  }
  lock->SetLimits(0.0f, static_cast<float>(count));
  if (previousMax < static_cast<float>(count) && _missingDriver.Check(lockDriver != nullptr, "lockDriver", this))
    StartRoutine(lockDriver->MoveToMax(lockMoveTime));
}

void OrganLock::UpdateBarPositions() {
  const float d = lockMover->motionInfo.CurrentDisplacement;
  for (std::size_t i = 0; i < organKeys.size(); ++i) {
    OrganKey& key = organKeys[i];
    const int n = static_cast<int>(key.organSensors.size());
    // A key without sensors has no share to show: its bar stays where it is.
    if (!_missingSensors.Check(n > 0, "sensors on every key", this)) continue;
    int met = n;
    // Once the lock has moved 0.05 past a key's index, that key counts as fully met and its
    // sensors no longer matter. Key 1 is held this way from about 1.05.
    if (!(d - KEY_IN_PLACE >= static_cast<float>(i))) {
      met = 0;
      for (const Ref<GameLogic::Sensor>& sensor : key.organSensors)
        if (GameLogic::Sensor* s = sensor.get(); s != nullptr && s->AreConditionsMet()) ++met;
    }
    // An ease starts only when the number met changes, not on each frame.
    if (met == key.numConditionsTrue) continue;
    Mover* mover = key.keyMover.get();
    EaseDriver* driver = key.keyDriver.get();
    if (mover == nullptr || driver == nullptr) continue;
    const float range = mover->limits.GetDisplacementRange();
    // With 2 of 4 sensors met and limits 0 to 3, the target is 1.5; from 0 that takes half of
    // barRaiseTime.
    const float target = mover->limits.minDisplacement + static_cast<float>(met) / static_cast<float>(n) * range;
    // A bar without travel is already wherever it can go.
    const float duration =
        range > 0.0f ? barRaiseTime * std::fabs(target - mover->motionInfo.CurrentDisplacement) / range : 0.0f;
    driver->ForceGlowInteraction(true);
    StartRoutine(driver->MoveToValue(target, duration));
    // Stored only after the ease has started, so a key lacking its mover or driver is tried again
    // on the next update.
    key.numConditionsTrue = met;
  }
}
