/*
 * Settles on one nav face at Start, then reports whether a character stands on it, or near the
 * sensor when there is no face or checkWithPosition is set. AreConditionsMet and TriggerOn share
 * CharacterOnFace, so a character is stopped by the same test that meets the condition. The
 * scene's characters are collected once, at Start.
 */
#include "characters/sensors/CharacterOnFaceSensor.h"

#include "world/nav/NavService.h"

void CharacterOnFaceSensor::Start() {
  if (overrideNavFaceHolder.get() == nullptr) {
    const std::vector<NavFaceHolder*> holders = gameObject()->GetComponentsInChildren<NavFaceHolder>(true);
    if (!holders.empty()) overrideNavFaceHolder = holders.front();
  }
  // A holder wins over the nearest face even when it has no face itself; the position test then
  // takes over.
  if (NavFaceHolder* holder = overrideNavFaceHolder.get()) {
    _face = holder->navFace();
  } else if (NavService* nav = NavService::Instance()) {
    _face = nav->GetNavClosestToWorldPoint(transform()->position());
  }
  _characters.clear();
  for (BaseCharacterLocomotion* character : FindObjectsOfType<BaseCharacterLocomotion>())
    _characters.emplace_back(character);
}

bool CharacterOnFaceSensor::CharacterOnFace(const BaseCharacterLocomotion* character) const {
  if (character == nullptr) return false;
  // The tolerance is compared with a squared distance: 0.25 accepts characters up to 0.5 units
  // away.
  if (_face == nullptr || checkWithPosition)
    return (transform()->position() - character->transform()->position()).sqrMagnitude() <= tolerance;
  if (character->currentFace() != _face) return false;
  return !requireCharacterNotMoving || !character->isMoving();
}

bool CharacterOnFaceSensor::AreConditionsMet() {
  if (onlyForCharacter.get() != nullptr) return CharacterOnFace(onlyForCharacter.get());
  for (const Ref<BaseCharacterLocomotion>& character : _characters)
    if (CharacterOnFace(character.get())) return true;
  return false;
}

void CharacterOnFaceSensor::TriggerOn() {
  if (!autoStopCharacter) return;
  if (BaseCharacterLocomotion* only = onlyForCharacter.get()) {
    if (CharacterOnFace(only)) only->RemovePathStepsNotInProgress();
    return;
  }
  for (const Ref<BaseCharacterLocomotion>& handle : _characters) {
    BaseCharacterLocomotion* character = handle.get();
    // CharacterOnFace is false for null, which also guards this call against a character that has
    // gone.
    if (CharacterOnFace(character)) character->RemovePathStepsNotInProgress();
  }
}
