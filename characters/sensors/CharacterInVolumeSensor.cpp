/*
 * Judges presence by nav face: it gathers the faces whose worldPosition lies in the box and looks
 * for the character's current face among them.
 */
#include "characters/sensors/CharacterInVolumeSensor.h"

#include <algorithm>

#include "world/nav/NavService.h"

bool CharacterInVolumeSensor::AreConditionsMet() {
  _bounds = Bounds(transform()->position(), size);
  _navFacesInsideBox.clear();
  // A large face that reaches into the box from outside does not count. Without a nav service the
  // list stays empty and the answer is false.
  if (NavService* nav = NavService::Instance())
    for (NavFace* face : nav->navFaces)
      if (face != nullptr && _bounds.Contains(face->worldPosition)) _navFacesInsideBox.push_back(face);
  const AICharacter* target = character.get();
  const BaseCharacterLocomotion* locomotion = target != nullptr ? target->baseCharLocomotion.get() : nullptr;
  if (locomotion == nullptr || locomotion->currentFace() == nullptr) return false;
  return std::find(_navFacesInsideBox.begin(), _navFacesInsideBox.end(), locomotion->currentFace()) !=
         _navFacesInsideBox.end();
}
