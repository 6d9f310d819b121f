/*
 * Replaces the base walker's walk-to with one that minds the child, and adds a behaviour that
 * faces the child. Both are set up in Start, and only if a child is assigned or found there.
 */
#include "characters/ai/AIMotherCharacter.h"

#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIMotherWalkToDestinationBehaviour.h"

void AIMotherCharacter::Start() {
  AIWalkerCharacter::Start();
  if (childCharacter.get() == nullptr && lookForChildOnStart) childCharacter = FindObjectOfType<AIChildCharacter>();
  AIChildCharacter* child = childCharacter.get();
  if (child == nullptr) return;
  BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  // The root behaviour holds a plain pointer, so the old walk-to must be taken out before the
  // assignment below destroys it.
  _rootBehaviour->RemoveBehaviour(_walkToBehaviour.get());
  _walkToBehaviour = std::make_unique<AIMotherWalkToDestinationBehaviour>(this, locomotion, child, waveToKidAnimation,
                                                                          enterDoorsWithoutChild);
  _walkToBehaviour->priority = WALK_TO_PRIORITY;
  _rootBehaviour->AddBehaviour(_walkToBehaviour.get());
  _faceChildBehaviour = std::make_unique<AIFaceChildBehaviour>(this, locomotion, child);
  _faceChildBehaviour->priority = FACE_CHILD_PRIORITY;
  _rootBehaviour->AddBehaviour(_faceChildBehaviour.get());
}

void AIMotherCharacter::SetFaceChildActive(bool active) {
  if (_faceChildBehaviour != nullptr) _faceChildBehaviour->SetActive(active);
}

void AIMotherCharacter::SetEnterDoorsWithoutChild(bool enter) {
  if (childCharacter.get() == nullptr) return;
  enterDoorsWithoutChild = enter;
  // Before Start has made the swap the cast fails and only the flag is stored; Start then passes
  // it to the new walk-to.
  if (auto* walkTo = dynamic_cast<AIMotherWalkToDestinationBehaviour*>(_walkToBehaviour.get()))
    walkTo->SetEnterDoorWithoutChild(enter);
}
