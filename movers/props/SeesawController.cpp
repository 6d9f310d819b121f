/*
 * Sums how far the riders stand from the centre, turns the sum into a target tilt and rotates
 * toward it at a limited speed, coming back to level when nobody is on.
 */
#include "movers/props/SeesawController.h"

#include "characters/loco/LocoStep.h"

float SeesawController::TiltFor(float m) const {
  const float s = Mathf::Sign(m);
  const float a = Mathf::Abs(m);
  // With the defaults, m = 0.5 gives -7.5 degrees, 3 gives -25 and 5 is held at -30.
  const float tilt = a <= 1.0f ? minAngle * a : Mathf::Clamp(minAngle + (a - 1.0f) * sensitivity, 0.0f, maxAngle);
  return -s * tilt;
}

void SeesawController::Update() {
  CharacterNavDetector* onFaces = detector.get();
  if (!_missing.Check(onFaces != nullptr, "detector", this)) return;
  float m = 0.0f;
  for (const Ref<BaseCharacterLocomotion>& rider : {char1, char2}) {
    const BaseCharacterLocomotion* character = rider.get();
    if (character == nullptr || !onFaces->IsCharacterOnNav(character)) continue;
    // Riders at 2 and -2 cancel out.
    m += transform()->InverseTransformPoint(character->currentStep().GetCurrentWorldPosition()).x;
  }
  const Quaternion goal = Quaternion::AngleAxis(TiltFor(m), Vector3::forward);
  transform()->SetLocalRotation(
      Quaternion::RotateTowards(transform()->localRotation(), goal, speed * Time::deltaTime()));
}
