/*
 * Finds out whether a character stands on, or is stepping onto, the geometry under a mover. The
 * first check gathers the chunks and face holders, and later checks reuse those lists. Each check
 * then compares their navigation faces with the characters' faces and stops at the first match.
 */
#include "movers/mover/MoverCharacterDetector.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavCharacters.h"
#include "world/nav/NavFaceHolder.h"

void MoverCharacterDetector::FindGeometry(Transform* moverTransform) {
  // Set before the root is tested, so the search is not repeated even if there was no root;
  // geometry added later is not picked up.
  _searched = true;
  if (hierarchyToSearch.get() == nullptr) hierarchyToSearch = moverTransform;
  Transform* root = hierarchyToSearch.get();
  if (root == nullptr) return;
  for (GeoChunk* chunk : root->gameObject()->GetComponentsInChildren<GeoChunk>(true)) _geoChunks.emplace_back(chunk);
  for (NavFaceHolder* holder : root->gameObject()->GetComponentsInChildren<NavFaceHolder>(true))
    _navFaceHolders.emplace_back(holder);
}

bool MoverCharacterDetector::AnyCharacterOn(const NavFace* face) const {
  if (face == nullptr) return false;
  for (const Ref<BaseCharacterLocomotion>& handle : NavCharacters::All()) {
    const BaseCharacterLocomotion* character = handle.get();
    // Characters that do not ask for handles to retract never count as present.
    if (character == nullptr || !character->shouldRetractHandles()) continue;
    if (character->currentFace() == face) return true;
    // The face a step leads to counts as well, so the mover is occupied before the character
    // arrives.
    if (character->isMoving() && character->currentStep().end.face == face) return true;
  }
  return false;
}

void MoverCharacterDetector::CheckForCharacter(Transform* moverTransform) {
  if (!_searched) FindGeometry(moverTransform);
  _characterOnMover = false;
  for (const Ref<GeoChunk>& handle : _geoChunks) {
    GeoChunk* chunk = handle.get();
    // Tested on each check rather than in the search, so a chunk that is switched off stops
    // counting and counts again once it is back on.
    if (chunk == nullptr || !chunk->isActiveAndEnabled()) continue;
    for (const GeoFaceNavPair& pair : chunk->geoFaceNavPairs)
      if (AnyCharacterOn(pair.navFace)) {
        _characterOnMover = true;
        return;
      }
  }
  for (const Ref<NavFaceHolder>& handle : _navFaceHolders) {
    NavFaceHolder* holder = handle.get();
    if (holder == nullptr || !holder->isActiveAndEnabled()) continue;
    if (AnyCharacterOn(holder->navFace())) {
      _characterOnMover = true;
      return;
    }
  }
}
