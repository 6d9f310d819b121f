/*
 * Finds the animator through the character's object, jumps it to the end of its state and finishes
 * in the same call; without a character the node stops in Error.
 */
#include "logic/nodes/characters/KillCharacterAnimation.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "core/logging/D.h"
#include "engine/animation/Animator.h"

namespace GameLogic {

void KillCharacterAnimation::OnExecute() {
  AICharacter* character = targetCharacter.get();
  if (character == nullptr) {
    D::Error("Sequencer", "KillCharacterAnimation has no character", this);
    status = Status::Error;
    return;
  }
  CharacterAnimatorUtility::JumpToEndOfState(character->GetComponentInChildren<Animator>());
  Finish();
}

}  // namespace GameLogic
