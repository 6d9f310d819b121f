/*
 * Compares a character's current face with the faces under transformToSearch, which the first
 * question gathers and later ones reuse.
 */
#include "characters/sensors/CharacterNavDetector.h"

bool CharacterNavDetector::IsCharacterOnNav(const BaseCharacterLocomotion* character) {
  _search.GatherOnce(transformToSearch.get());
  if (character == nullptr || character->currentFace() == nullptr) return false;
  const NavFace* current = character->currentFace();
  return _search.AnyFace(true, [current](const NavFace* face) { return face == current; });
}

bool CharacterNavDetector::IsCharacterOnNav() {
  // Has to come before the loop, since it fills the characters walked there; the repeated call
  // inside the other overload returns at once.
  _search.GatherOnce(transformToSearch.get());
  for (const Ref<BaseCharacterLocomotion>& character : _search.characters)
    if (IsCharacterOnNav(character.get())) return true;
  return false;
}
