/*
 * Changes the child's follow type, replaces the child with a walker, or sets the mother's hat
 * mode. Each OnExecute does its whole work in one call. A missing character means Error, except in
 * ControlChild, which finishes either way.
 */
#include "logic/nodes/characters/ChildNodes.h"

#include "core/logging/D.h"

namespace GameLogic {

void SwitchChildFollowMechanism::OnExecute() {
  GameObject* holder = childCharacter.get();
  AIChildCharacter* child = holder != nullptr ? holder->GetComponentInChildren<AIChildCharacter>(true) : nullptr;
  if (child == nullptr) {
    D::Error("Sequencer", "SwitchChildFollowMechanism task doesn't have a valid child character setup.", this);
    status = Status::Error;
    return;
  }
  child->followType = childFollowMechanism;
  Finish();
}

void ControlChild::OnExecute() {
  Finish();
  AIChildCharacter* child = FindObjectOfType<AIChildCharacter>();
  if (child == nullptr) return;
  // The object and the locomotion handle are taken first, because the child component cannot be
  // read once it is destroyed.
  GameObject* body = child->gameObject();
  Ref<BaseCharacterLocomotion> locomotion = child->baseCharLocomotion;
  // The walker starts on the next frame, by which time the child is gone.
  DestroyImmediate(child);
  auto* walker = body->AddComponent<AIWalkerCharacter>();
  // The walker takes over the child's locomotion, so the same one keeps moving the body.
  walker->baseCharLocomotion = locomotion;
  walker->useNavInput = true;
}

void MotherEnableHatMode::OnExecute() {
  AIMotherCharacter* mother = targetCharacter.get();
  if (mother == nullptr) {
    D::Error("Sequencer", "MotherEnableHatMode has no mother", this);
    status = Status::Error;
    return;
  }
  mother->EnableHat(enable);
  Finish();
}

}  // namespace GameLogic
