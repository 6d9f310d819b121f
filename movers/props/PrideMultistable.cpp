/*
 * Swaps two nav detectors by a rotator's angle: the controller, while its static chunk is
 * occupied, has each rotator bring one detector to its local origin and send the other away.
 */
#include "movers/props/PrideMultistable.h"

bool PrideMultistableRotator::IsInverted() const {
  const DEPRECATED_RotatorDriver* driver = rotator.get();
  if (driver == nullptr) return false;
  // At 130 degrees 130 / 60 rounds to 2, even, so inverted; 70 gives 1 and -60 gives -1, both
  // regular.
  const int sixth = Mathf::RoundToInt(driver->currentAngle() / 60.0f);
  return sixth % 2 == 0;
}

void PrideMultistableRotator::SetRegularNav() {
  if (!_missing.Check(rotator && regularNavDetector && invertedNavDetector, "rotator or detectors", this)) return;
  const Vector3 away(OUT_OF_PLAY, OUT_OF_PLAY, OUT_OF_PLAY);
  const bool inverted = IsInverted();
  regularNavDetector->transform()->SetLocalPosition(inverted ? away : Vector3::zero);
  invertedNavDetector->transform()->SetLocalPosition(inverted ? Vector3::zero : away);
}

void PrideMultistableController::Update() {
  CharacterNavDetector* detector = staticChunkNavDetector.get();
  if (!_missing.Check(detector != nullptr, "staticChunkNavDetector", this)) return;
  if (!detector->IsCharacterOnNav()) return;
  for (const Ref<PrideMultistableRotator>& rotator : prideMultistableRotators)
    if (PrideMultistableRotator* r = rotator.get()) r->SetRegularNav();
}
