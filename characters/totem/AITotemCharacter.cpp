/*
 * Hands placement to the character's locomotion and does nothing without one.
 */
#include "characters/totem/AITotemCharacter.h"

void AITotemCharacter::TeleportToNav(NavFace* face, Transform* facing) {
  if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.get()) locomotion->Teleport(face, facing);
}
