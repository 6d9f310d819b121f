/*
 * Adds a behaviour that faces a look target to the walker, and disables the face underfoot on each
 * update. Start passes on the target stored on the character; SetLookTarget changes only the
 * behaviour's own target, so it has no effect before Start.
 */
#include "characters/ai/AIStoryTellerCharacter.h"

void AIStoryTellerCharacter::Start() {
  AIWalkerCharacter::Start();
  _faceCharacterBehaviour =
      std::make_unique<AIFaceCharacterBehaviour>(this, baseCharLocomotion.get(), characterLookTarget.get());
  _faceCharacterBehaviour->priority = FACE_CHARACTER_PRIORITY;
  _rootBehaviour->AddBehaviour(_faceCharacterBehaviour.get());
}

void AIStoryTellerCharacter::Update() {
  if (const BaseCharacterLocomotion* locomotion = baseCharLocomotion.get())
    if (NavFace* face = locomotion->currentFace()) face->enable = false;
  AICharacter::Update();
}

void AIStoryTellerCharacter::SetLookTarget(Transform* target) {
  if (_faceCharacterBehaviour != nullptr) _faceCharacterBehaviour->characterLookTarget = target;
}
