/*
 * Teleports the chosen character to the nav face nearest this marker, then has a totem bring its
 * own face transforms up to date.
 */
#include "characters/sensors/CharacterLocator.h"

#include "characters/totem/TotemCharacter.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

void CharacterLocator::TeleportCharacter() {
  AICharacter* target = character.get();
  // For a CharacterProxy that has started, this is the locomotion of its target, so the target is
  // what moves.
  BaseCharacterLocomotion* locomotion = target != nullptr ? target->baseCharLocomotion.get() : nullptr;
  if (locomotion == nullptr) {
    D::Error("SaveResume", "CharacterLocator: " + gameObject()->GetName() + " doesn't have a character selected",
             gameObject());
    return;
  }
  NavService* nav = NavService::Instance();
  NavFace* face = nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr;
  if (face == nullptr) {
    D::Error("SaveResume",
             "CharacterLocator: " + gameObject()->GetName() + " couldn't find a nav face in it's world position",
             gameObject());
    return;
  }
  locomotion->Teleport(face, transform());
  // Comes after the teleport, because updating the faces earlier would work from the place the
  // totem has just left.
  if (auto* totem = dynamic_cast<TotemCharacter*>(locomotion))
    if (TotemNavUpdater* updater = totem->totemNavUpdator.get()) updater->UpdateTotemFaceTransforms();
}
