/*
 * Keeps the process-wide list of enabled characters and drives each character's root selector.
 * Enabling and disabling maintain the list, Start builds the selector and collects the renderers,
 * and Update steps the selector. Operations that depend on the kind of character only log here, so
 * callers reach real work through overrides.
 */
#include "characters/ai/AICharacter.h"

#include <algorithm>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

namespace {

std::vector<Ref<AICharacter>>& Characters() {
  // Built on the first call, so the list exists for whichever caller comes first; later calls
  // return the same one.
  static std::vector<Ref<AICharacter>> characters = [] {
    std::vector<Ref<AICharacter>> made;
    made.reserve(5);
    return made;
  }();
  return characters;
}

}  // namespace

const std::vector<Ref<AICharacter>>& AICharacter::allCharacters() { return Characters(); }

void AICharacter::OnEnable() {
  auto& characters = Characters();
  // Entries of destroyed characters are purged first, then the loop makes a repeated enable
  // harmless: a character already listed is not added again and keeps its place.
  std::erase_if(characters, [](const Ref<AICharacter>& held) { return held.get() == nullptr; });
  for (const Ref<AICharacter>& held : characters)
    if (held.get() == this) return;
  characters.emplace_back(this);
}

void AICharacter::OnDisable() {
  std::erase_if(Characters(),
                [this](const Ref<AICharacter>& held) { return held.get() == nullptr || held.get() == this; });
}

void AICharacter::Start() {
  _rootBehaviour = std::make_unique<AIBehaviourSelector>(this);
  // The renderers are collected once, so one added to the object later is not switched by
  // SetRenderersEnabled.
  _renderers.clear();
  for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true)) _renderers.emplace_back(renderer);
}

void AICharacter::Update() {
  // The selector does not exist until Start has run; an earlier update does nothing.
  if (_rootBehaviour != nullptr) _rootBehaviour->StepFrame();
}

bool AICharacter::CanReceiveInput() const {
  const BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  if (locomotion == nullptr) return true;
  const NavService* nav = NavService::Instance();
  if (nav == nullptr) return true;
  // Both faces are needed: the step's end catches a character about to enter a door face, the
  // current face one that is still leaving it.
  return !nav->IsNavFaceOnDoor(locomotion->currentStep().end.face) && !nav->IsNavFaceOnDoor(locomotion->currentFace());
}

void AICharacter::TeleportToTransform(Transform* destination) {
  NavService* nav = NavService::Instance();
  if (destination == nullptr || nav == nullptr) return;
  // The move itself goes through the virtual TeleportToNav, so a kind of character that overrides
  // only that gets this method too. With no face found, nothing happens.
  if (NavFace* face = nav->GetNavClosestToWorldPoint(destination->position())) TeleportToNav(face, destination);
}

void AICharacter::SetRenderersEnabled(bool enabled) {
  for (const Ref<Renderer>& held : _renderers)
    if (Renderer* renderer = held.get()) renderer->SetEnabled(enabled);
}

void AICharacter::EnableRenderer() { SetRenderersEnabled(true); }
void AICharacter::DisableRenderer() { SetRenderersEnabled(false); }

void AICharacter::Unimplemented() const { D::Error("AI", "Unimplemented", this); }

void AICharacter::NavigateTo(NavFace*) { Unimplemented(); }
void AICharacter::NavigateToPreviousDestination() { Unimplemented(); }
void AICharacter::TeleportToNav(NavFace*, Transform*) { Unimplemented(); }
void AICharacter::TeleportToNavEdge(NavFace*, NavEdge*, Transform*) { Unimplemented(); }
void AICharacter::StartScrubAnimation(const CharacterClip&) { Unimplemented(); }
void AICharacter::EndScrubAnimation() { Unimplemented(); }
void AICharacter::EnableHat(bool) { Unimplemented(); }

Routine AICharacter::PlayAnimation(CharacterClip, bool) {
  Unimplemented();
  // The caller still gets a default-constructed Routine, not a failure signal; only the log tells
  // that nothing was played.
  return Routine();
}

Routine AICharacter::PlayAnimationAndTeleport(CharacterClip, Transform*, bool) {
  Unimplemented();
  return Routine();
}
