/*
 * Pairs each face under a transform with the gathered characters and stops at the first pair that
 * matches.
 */
#include "characters/sensors/CharacterOnNavSensor.h"

bool CharacterOnNavSensor::CheckFaceForCharacter(const BaseCharacterLocomotion* character, const NavFace* face) {
  if (character == nullptr || face == nullptr) return false;
  if (character->currentFace() == face) return true;
  // Outside a move the step is ignored, so a resting character matches by its current face alone.
  return character->isMoving() && character->currentStep().end.face == face;
}

bool CharacterOnNavSensor::AreConditionsMet() {
  _search.GatherOnce(transformToSearch.get());
  return _search.AnyFace(false, [this](const NavFace* face) {
    for (const Ref<BaseCharacterLocomotion>& character : _search.characters)
      if (CheckFaceForCharacter(character.get(), face)) return true;
    return false;
  });
}
