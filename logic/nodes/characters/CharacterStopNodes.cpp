/*
 * Clears the walk steps a character has not begun, then ends the node. With waitForFinish,
 * OnExecute leaves the ending to the StartCharacterStop routine, which checks once a frame;
 * otherwise the node finishes in the same call. Derived nodes choose the character through
 * StoppedLocomotion.
 */
#include "logic/nodes/characters/CharacterStopNodes.h"

#include "core/logging/D.h"

namespace GameLogic {

std::string CharacterStopBase::StopLabel() const {
  const Component* stopped = StoppedCharacter();
  return "Stop " + (stopped != nullptr ? stopped->gameObject()->name : std::string());
}

bool CharacterStopBase::DropPendingSteps() {
  BaseCharacterLocomotion* locomotion = StoppedLocomotion();
  if (locomotion == nullptr) {
    D::Error("Sequencer", "Character stop has no character to stop", gameObject());
    status = Status::Error;
    return false;
  }
  locomotion->RemovePathStepsNotInProgress();
  return true;
}

void CharacterStopBase::OnExecute() {
  if (waitForFinish) {
    StartRoutine(StartCharacterStop());
    return;
  }
  // Finish is skipped on failure, as DropPendingSteps has already put the node in Error.
  if (DropPendingSteps()) Finish();
}

void CharacterStopBase::FastForwardExecute() {
  if (DropPendingSteps()) Finish();
}

// The locomotion is asked for again after each wait, so no raw pointer is kept from one frame to
// the next.
Routine CharacterStopBase::StartCharacterStop() {
  if (!DropPendingSteps()) co_return;
  // A locomotion destroyed mid-step has nothing left to finish.
  for (BaseCharacterLocomotion* locomotion = StoppedLocomotion(); locomotion != nullptr && locomotion->isMoving();
       locomotion = StoppedLocomotion())
    co_await NextFrame{};
  Finish();
}

BaseCharacterLocomotion* AICharacterStopNode::StoppedLocomotion() const {
  const AICharacter* stopped = character.get();
  return stopped != nullptr ? stopped->baseCharLocomotion.get() : nullptr;
}

}  // namespace GameLogic
