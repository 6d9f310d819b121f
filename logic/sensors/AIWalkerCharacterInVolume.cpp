/*
 * Tests whether a walker's current nav face is among the faces in a box around the sensor. Each
 * query refills _facesInBox before StandsInBox searches it by pointer, so that order must hold;
 * the walkers are gathered once, in Start.
 */
#include "logic/sensors/AIWalkerCharacterInVolume.h"

#include <algorithm>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

namespace GameLogic {

void AIWalkerCharacterInVolume::Start() {
  _walkerCharacters.clear();
  for (AIWalkerCharacter* character : FindObjectsOfType<AIWalkerCharacter>()) _walkerCharacters.emplace_back(character);
}

bool AIWalkerCharacterInVolume::AreConditionsMet() {
  CollectFacesInBox();
  if (_facesInBox.empty()) return false;
  // With the flag on but no character set, the test falls through to all gathered walkers.
  if (useSpecificCharacter && walkerCharacter != nullptr) return StandsInBox(walkerCharacter.get());
  return std::any_of(_walkerCharacters.begin(), _walkerCharacters.end(),
                     [this](const Ref<AIWalkerCharacter>& character) { return StandsInBox(character.get()); });
}

void AIWalkerCharacterInVolume::CollectFacesInBox() {
  _facesInBox.clear();
  NavService* nav = NavService::Instance();
  // Without a nav service the list stays empty, which leaves the sensor unmet.
  if (nav == nullptr) return;
  const Bounds box(transform()->position(), size);
  // A face counts by its worldPosition alone; one that merely overlaps the box is left out.
  for (NavFace* face : nav->navFaces)
    if (face != nullptr && box.Contains(face->worldPosition)) _facesInBox.push_back(face);
}

bool AIWalkerCharacterInVolume::StandsInBox(const AIWalkerCharacter* character) const {
  if (character == nullptr || character->baseCharLocomotion == nullptr) return false;
  const NavFace* face = character->baseCharLocomotion->currentFace();
  return face != nullptr && std::find(_facesInBox.begin(), _facesInBox.end(), face) != _facesInBox.end();
}

}  // namespace GameLogic
