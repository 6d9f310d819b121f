#include "logic/nodes/characters/AutoWalkTavi.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/logging/D.h"
#include "logic/nodes/characters/ClosestNavFace.h"
#include "world/input/NavIndicator.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFace.h"

namespace GameLogic {

NavFace* AutoWalkTavi::GetClosestNav() const {
  const Transform* to = target.get();
  return to != nullptr ? ClosestRegisteredNavFace(to->position()) : nullptr;
}

bool AutoWalkTavi::Prepare() {
  NavFace* face = GetClosestNav();
  _closestNavFace = face != nullptr ? face->handle() : NavFaceHandle();
  // The scene's default character is kept, so later runs and labels see it.
  if (character.get() == nullptr)
    if (const NavInput* input = NavInput::Instance()) character = input->defaultCharacter.get();
  const char* missing = target.get() == nullptr                          ? "no target"
                        : face == nullptr                                ? "no walkable face to walk to"
                        : character.get() == nullptr                     ? "no character and no default one"
                        : character->baseCharLocomotion.get() == nullptr ? "a character without locomotion"
                                                                         : nullptr;
  if (missing == nullptr) return true;
  D::Error("Sequencer", "Auto Walk has", missing, gameObject());
  status = Status::Error;
  return false;
}

void AutoWalkTavi::OnExecute() {
  if (!Prepare()) return;
  AICharacter* walker = character.get();
  NavFace* face = _closestNavFace.get();
  if (teleport) {
    walker->TeleportToNav(face, nullptr);
    Finish();
    return;
  }
  if (_fakeTouchInput)
    if (NavIndicator* indicator = NavIndicator::Instance()) indicator->PlayNavPing(face);
  walker->NavigateTo(face);
  if (walker->baseCharLocomotion->GetDestination() != face)
    D::Error("Sequencer", "Auto Walk failed to find a path", gameObject());
}

bool AutoWalkTavi::HasArrived(const AICharacter& walker, const NavFace& face) const {
  const BaseCharacterLocomotion& locomotion = *walker.baseCharLocomotion;
  if (locomotion.currentFace() != &face) return false;
  // Standing still on the face with no walk left also counts: nothing would move the character again.
  if (checkIfMoving && !locomotion.isMoving() && locomotion.GetDestination() != &face) return false;
  if (checkWithDistance && Vector3::Distance(walker.transform()->position(), face.worldPosition) >= tolerance)
    return false;
  return true;
}

void AutoWalkTavi::Tick() {
  AICharacter* walker = character.get();
  NavFace* face = _closestNavFace.get();
  // Only a face destroyed with its geometry ends the walk: one that has merely left navigation is walked to
  // again below until it is back.
  if (walker == nullptr || walker->baseCharLocomotion.get() == nullptr || face == nullptr) {
    D::Error("Sequencer", "Auto Walk lost its character or face", gameObject());
    status = Status::Error;
    return;
  }
  if (HasArrived(*walker, *face)) {
    Finish();
    return;
  }
  const BaseCharacterLocomotion& locomotion = *walker->baseCharLocomotion;
  // A refused or broken-off walk is asked for again every frame.
  if (!locomotion.isMoving() && locomotion.currentFace() != face) walker->NavigateTo(face);
}

void AutoWalkTavi::FastForwardExecute() {
  if (!Prepare()) return;
  character->TeleportToNav(_closestNavFace.get(), nullptr);
  Finish();
}

}  // namespace GameLogic
