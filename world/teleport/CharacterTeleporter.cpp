/*
 * Puts a character on the face the navigation service finds closest to this component's own
 * position. Teleport takes the tap input's default character and passes its game object to
 * TeleportCharacter, which looks up the AI and the face and leaves the move to the AI.
 */
#include "world/teleport/CharacterTeleporter.h"

#include "characters/ai/AICharacter.h"
#include "core/logging/D.h"
#include "world/input/NavInput.h"
#include "world/nav/NavService.h"

void CharacterTeleporter::Teleport() {
  NavInput* input = NavInput::Instance();
  AICharacter* character = input != nullptr ? input->defaultCharacter.get() : nullptr;
  if (character == nullptr) {
    D::Error("Nav", "CharacterTeleporter.Teleport: no tap input with a default character", this);
    return;
  }
  TeleportCharacter(character->gameObject());
}

void CharacterTeleporter::TeleportCharacter(GameObject* character) {
  if (character == nullptr) {
    D::Error("Nav", "CharacterTeleporter.TeleportCharacter: no character object", this);
    return;
  }
  AICharacter* ai = character->GetComponentInChildren<AICharacter>();
  // An object in which no AICharacter is found is passed over quietly; the other early returns log
  // an error.
  if (ai == nullptr) return;
  NavService* nav = NavService::Instance();
  if (nav == nullptr) {
    D::Error("Nav", "CharacterTeleporter: no navigation service", this);
    return;
  }
  NavFace* face = nav->GetNavClosestToWorldPoint(transform()->position());
  if (face == nullptr) {
    D::Error("Nav", "CharacterTeleporter: no walkable face to teleport onto", this);
    return;
  }
  ai->TeleportToNav(face, nullptr);
}
