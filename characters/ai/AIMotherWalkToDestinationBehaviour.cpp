/*
 * Walks the mother to a destination, but has her wave instead of entering a door while her child
 * is not following. SetDestination catches a door that is the very next step, and StepFrame
 * catches one that comes up during a longer walk. Both ask MustWave first and then start the same
 * wave routine.
 */
#include "characters/ai/AIMotherWalkToDestinationBehaviour.h"

#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIWalkerCharacter.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavService.h"
#include "world/path/AStarPathfinder.h"

AIMotherWalkToDestinationBehaviour::AIMotherWalkToDestinationBehaviour(AIWalkerCharacter* mother,
                                                                       BaseCharacterLocomotion* locomotion,
                                                                       AIChildCharacter* child,
                                                                       const CharacterClip& wave, bool withoutChild)
    : AIWalkToDestinationBehaviour(mother, locomotion),
      childCharacter(child),
      myCharacter(mother),
      waveClip(wave),
      enterDoorsWithoutChild(withoutChild) {}

bool AIMotherWalkToDestinationBehaviour::MustWave() const {
  const AIWalkerCharacter* mother = myCharacter.get();
  const AIChildCharacter* child = childCharacter.get();
  // StepFrame asks this repeatedly, so the playingWave test keeps a second wave from starting on
  // top of a running one.
  if (enterDoorsWithoutChild || mother == nullptr || mother->playingWave || child == nullptr) return false;
  return child->childFollowStatusNew() != AIChildCharacter::FollowStatus::Following;
}

void AIMotherWalkToDestinationBehaviour::Wave() {
  if (AIWalkerCharacter* mother = myCharacter.get()) mother->StartRoutine(mother->StopInputAndPlayAnimation(waveClip));
}

void AIMotherWalkToDestinationBehaviour::SetDestination(NavFace* face) {
  BaseCharacterLocomotion* locomotion = charLoco.get();
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  if (locomotion == nullptr || pathfinder == nullptr || face == nullptr || !face->enable ||
      face == locomotion->GetDestination())
    return;
  NavFace* start = locomotion->currentStep().end.face;
  if (start == nullptr) return;
  pathfinder->PathFromTo(start, face, locomotion->navPermissions, static_cast<int>(NavBlockerType::Normal));
  const std::vector<AStarPathfinder::PathStep>& path = pathfinder->lastPath();
  if (path.empty()) return;
  // Only a one-step path is refused here, before the status changes or anything is queued. A path
  // of three steps ending in a door is queued as usual, and StepFrame stops her when the door step
  // comes up.
  if (path.size() == 1 && MustWave()) {
    const NavService* nav = NavService::Instance();
    if (nav != nullptr && nav->IsNavFaceOnDoor(path.front().destinationEdge->navFace)) {
      Wave();
      return;
    }
  }
  SetStatus(Status::Running);
  locomotion->QueuePath(path);
}

void AIMotherWalkToDestinationBehaviour::StepFrame() {
  AIWalkToDestinationBehaviour::StepFrame();
  const BaseCharacterLocomotion* locomotion = charLoco.get();
  // The wave routine removes the steps not yet begun, which is what keeps her out of the door.
  if (locomotion != nullptr && MustWave() && locomotion->FutureStepDestinationIsDoor()) Wave();
}
