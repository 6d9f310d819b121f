/*
 * Copies the holder's world x scale onto the character's local scale on each frame the two share a
 * face.
 */
#include "world/teleport/NavFaceCharacterScaler.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/logging/D.h"
#include "world/nav/NavFaceHolder.h"

void NavFaceCharacterScaler::Start() {
  if (character.get() == nullptr || navFaceHolder.get() == nullptr)
    D::Error("Nav", "NavFaceCharacterScaler needs a character and a nav face holder; it scales nothing", this);
}

void NavFaceCharacterScaler::Update() {
  BaseCharacterLocomotion* walker = character.get();
  NavFaceHolder* holder = navFaceHolder.get();
  // Without the null face test, a character with no current face would match a holder with none
  // and be scaled.
  if (walker == nullptr || holder == nullptr || holder->navFace() == nullptr) return;
  if (walker->currentFace() != holder->navFace()) return;
  const float scale = holder->transform()->lossyScale().x;
  walker->transform()->SetLocalScale(Vector3(scale, scale, scale));
}
