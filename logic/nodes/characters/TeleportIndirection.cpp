/*
 * Teleports a character to the face nearest an offset point, all in one call. OnExecute settles
 * which character is meant, GetClosestNav searches from it, and the face found is kept for
 * closestNavFace().
 */
#include "logic/nodes/characters/TeleportIndirection.h"

#include "core/logging/D.h"
#include "logic/nodes/characters/ClosestNavFace.h"
#include "world/input/NavInput.h"

namespace GameLogic {

NavFace* TeleportIndirection::GetClosestNav() const {
  const AICharacter* teleported = character.get();
  // Direction is added as it is, not normalised, so its length counts: from (1, 0, 1) with (0, 0,
  // 3) the search is around (1, 0, 4).
  return teleported != nullptr ? ClosestRegisteredNavFace(teleported->transform()->position() + Direction) : nullptr;
}

void TeleportIndirection::OnExecute() {
  // The scene's default character is kept, so later runs see it.
  if (character.get() == nullptr)
    if (const NavInput* input = NavInput::Instance()) character = input->defaultCharacter.get();
  // Must follow the default character lookup, since the search starts from the character's
  // position.
  _closestNavFace = GetClosestNav();
  if (character.get() == nullptr || _closestNavFace == nullptr) {
    D::Error("Sequencer", "Teleport In Direction needs a character and a walkable face", gameObject());
    status = Status::Error;
    return;
  }
  character->TeleportToNav(_closestNavFace, nullptr);
  Finish();
}

}  // namespace GameLogic
