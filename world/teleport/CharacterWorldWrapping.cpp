#include "world/teleport/CharacterWorldWrapping.h"

// The walker header leans on the locomotion being declared in full.
#include "characters/locomotion/BaseCharacterLocomotion.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

void CharacterWorldWrapping::Start() {
  _camera = Camera::main();
  if (_camera.get() == nullptr) D::Error("Nav", "CharacterWorldWrapping: no main camera; nothing wraps", this);
  if (character.get() == nullptr) D::Error("Nav", "CharacterWorldWrapping: no character; nothing wraps", this);
}

void CharacterWorldWrapping::Update() {
  Camera* camera = _camera.get();
  AIWalkerCharacter* walker = character.get();
  if (camera == nullptr || walker == nullptr) return;
  const Vector3 at = walker->transform()->position();
  const Vector3 viewport = camera->WorldToViewportPoint(at);
  Outside outside = Outside::Inside;
  if (viewport.x < 0.0f || viewport.x > 1.0f)
    outside = Outside::Horizontally;
  else if (viewport.y < 0.0f || viewport.y > 1.0f)
    outside = Outside::Vertically;

  if (RecentlyTeleported) {
    if (outside == Outside::Inside) RecentlyTeleported = false;
    return;
  }
  if (outside == Outside::Inside) return;

  Vector3 screen = camera->WorldToScreenPoint(at);
  screen.z = 0.0f;
  if (outside == Outside::Horizontally)
    screen.x +=
        viewport.x < 0.0f ? static_cast<float>(camera->pixelWidth()) : -static_cast<float>(camera->pixelWidth());
  else
    screen.y +=
        viewport.y < 0.0f ? static_cast<float>(camera->pixelHeight()) : -static_cast<float>(camera->pixelHeight());
  NavService* nav = NavService::Instance();
  // Every attempt counts, found face or not: the next one waits until the character is back in view, so a
  // character off screen with nothing across from it is not searched for every frame.
  if (NavFace* face = nav != nullptr ? nav->GetNavClosestToScreenPoint(screen) : nullptr)
    walker->TeleportToNav(face, nullptr);
  RecentlyTeleported = true;
}
