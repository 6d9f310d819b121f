/*
 * Passes character calls on to the target, resolving the reference on each call, so the target may
 * be swapped or go away between calls. Without a target the calls do nothing and CanUseDoors
 * answers false. The locomotion is the exception: Start takes it from the target once, so it does
 * not follow a later change of target.
 */
#include "characters/proxy/CharacterProxy.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"

void CharacterProxy::Start() {
  if (AICharacter* target = targetCharacter.get()) baseCharLocomotion = target->GetComponent<BaseCharacterLocomotion>();
}

bool CharacterProxy::CanUseDoors() {
  AICharacter* target = targetCharacter.get();
  return target != nullptr && target->CanUseDoors();
}

void CharacterProxy::NavigateTo(NavFace* face) {
  if (AICharacter* target = targetCharacter.get()) target->NavigateTo(face);
}

void CharacterProxy::NavigateToPreviousDestination() {
  if (AICharacter* target = targetCharacter.get()) target->NavigateToPreviousDestination();
}

void CharacterProxy::TeleportToTransform(Transform* destination) {
  if (AICharacter* target = targetCharacter.get()) target->TeleportToTransform(destination);
}

// Both pointers go through unchecked, null included; what a missing face or facing means is left
// to the target.
void CharacterProxy::TeleportToNav(NavFace* face, Transform* facing) {
  if (AICharacter* target = targetCharacter.get()) target->TeleportToNav(face, facing);
}

void CharacterProxy::TeleportToNavEdge(NavFace* face, NavEdge* edge, Transform* facing) {
  if (AICharacter* target = targetCharacter.get()) target->TeleportToNavEdge(face, edge, facing);
}

void CharacterProxy::StartScrubAnimation(const CharacterClip& clip) {
  if (AICharacter* target = targetCharacter.get()) target->StartScrubAnimation(clip);
}

void CharacterProxy::EndScrubAnimation() {
  if (AICharacter* target = targetCharacter.get()) target->EndScrubAnimation();
}

// The target is picked when the routine begins and kept while it waits, so changing
// targetCharacter midway does not redirect a running animation. The clip is taken by value so that
// it lives in the coroutine frame, where a reference could dangle, and is then moved into the
// target's routine.
Routine CharacterProxy::PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion) {
  AICharacter* target = targetCharacter.get();
  if (target == nullptr) co_return;
  co_await target->PlayAnimation(std::move(clip), moveToIdleOnCompletion);
}

Routine CharacterProxy::PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo,
                                                 bool moveToIdleOnCompletion) {
  AICharacter* target = targetCharacter.get();
  if (target == nullptr) co_return;
  co_await target->PlayAnimationAndTeleport(std::move(clip), teleportTo, moveToIdleOnCompletion);
}

void CharacterProxy::Stop() {
  if (AICharacter* target = targetCharacter.get()) target->Stop();
}

void CharacterProxy::EnableRenderer() {
  if (AICharacter* target = targetCharacter.get()) target->EnableRenderer();
}

void CharacterProxy::DisableRenderer() {
  if (AICharacter* target = targetCharacter.get()) target->DisableRenderer();
}

void CharacterProxy::EnableHat(bool enable) {
  if (AICharacter* target = targetCharacter.get()) target->EnableHat(enable);
}
