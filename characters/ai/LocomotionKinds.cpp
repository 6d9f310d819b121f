/*
 * Reaches operations that the locomotion base lacks by testing for each of the two concrete kinds
 * in turn. A null pointer fails every cast, so it gets the same answer as an unknown kind: zero or
 * false.
 */
#include "characters/ai/LocomotionKinds.h"

#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"

namespace LocomotionKinds {

int PathStepsRemaining(const BaseCharacterLocomotion* locomotion) {
  if (const auto* stepPath = dynamic_cast<const SubtractedCharacterLocomotion*>(locomotion))
    return stepPath->pathStepsRemaining();
  if (const auto* simple = dynamic_cast<const CharacterLocomotion*>(locomotion)) return simple->pathStepsRemaining();
  return 0;
}

// The return value tells whether a kind was matched and the call passed on, not whether the
// character has finished turning.
bool SetFaceDirection(BaseCharacterLocomotion* locomotion, const Vector3& worldDirection) {
  if (auto* stepPath = dynamic_cast<SubtractedCharacterLocomotion*>(locomotion)) {
    stepPath->SetFaceDirection(worldDirection);
    return true;
  }
  if (auto* simple = dynamic_cast<CharacterLocomotion*>(locomotion)) {
    simple->SetFaceDirection(worldDirection);
    return true;
  }
  return false;
}

bool IsStepPath(const BaseCharacterLocomotion* locomotion) {
  return dynamic_cast<const SubtractedCharacterLocomotion*>(locomotion) != nullptr;
}

bool IsSimple(const BaseCharacterLocomotion* locomotion) {
  return dynamic_cast<const CharacterLocomotion*>(locomotion) != nullptr;
}

}  // namespace LocomotionKinds
