/*
 * Receives characters at a totem's door and deals with arrivals that have no connected face to
 * walk out to. TeleportHere closes the door to further characters and places the arrival. If there
 * is no way out, it sends the character back through connectedDoor, either within the same call
 * when fast-forwarding or over several frames in NoExitRoutine. Both of those ways reopen this
 * door once the character has been handed over.
 */
#include "world/doors/DoortemDoor.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "presentation/audio/AudioEventManager.h"
#include "world/nav/NavService.h"

bool DoortemDoor::hasValidExit() const { return GetFirstConnectedFace(doorNavFace(), nullptr) != nullptr; }

Door* DoortemDoor::ConnectedOrReport() {
  Door* next = connectedDoor.get();
  if (next == nullptr)
    D::Error("Door", "A totem door with no way out has no connected door to send the character back through", this);
  return next;
}

void DoortemDoor::TeleportHere(AICharacter* character) {
  if (character == nullptr) character = DefaultCharacter();
  SetCurrentCharacter(character);
  SetAcceptingCharacters(false);
  if (character == nullptr) return;
  NavFace* face = doorNavFace();
  NavEdge* back = doorBackEdge();
  // Without a back edge the character is put on the face itself, and the no-exit handling below is
  // skipped.
  if (back == nullptr) {
    character->TeleportToNav(face, transform());
    return;
  }
  character->TeleportToNavEdge(face, back, transform());
  if (hasValidExit()) return;
  // Fast-forwarding cannot wait for frames or a clip, so the return through the connected door
  // happens inside this call.
  if (!RunFlags::FASTFORWARD) {
    StartRoutine(NoExitRoutine(character));
    return;
  }
  // A gone connected door leaves the character where she is.
  if (Door* next = ConnectedOrReport()) {
    next->TeleportHereAndExit(character);
    SetAcceptingCharacters(true);
  }
}

void DoortemDoor::TeleportHereAndExit(AICharacter* character) {
  TeleportHere(character);
  // Tested again because, with no exit, TeleportHere has already sent the character back or
  // started the routine that will.
  if (hasValidExit()) ExitDoor();
}

void DoortemDoor::OnCharacterEnterDoor(bool fastForward) {
  if (!fastForward) AudioEventManager::PostEvent(enterDoorAudioEvent, gameObject());
}

void DoortemDoor::OnCharacterExitDoor(bool fastForward) {
  if (!fastForward) AudioEventManager::PostEvent(exitDoorAudioEvent, gameObject());
}

// The door, the walker and the connected door are held as Refs because they can be destroyed while
// the routine is suspended. Hence the null tests after the waits; keep one after any new co_await.
Routine DoortemDoor::NoExitRoutine(Ref<AICharacter> character) {
  Ref<DoortemDoor> self = this;
  Ref<AIWalkerCharacter> walker = dynamic_cast<AIWalkerCharacter*>(character.get());
  if (walker.get() == nullptr) {
    D::Error("Door", "Teleported character is not a walker type! Cannot deal with this scenario", this);
    co_return;
  }
  walker->SetFaceTransform(transform());
  walker->EnableFaceDirection(true);
  co_await NextFrame{};
  if (self.get() == nullptr || walker.get() == nullptr) co_return;
  // The facing direction was switched on for one frame to turn the walker to this door's
  // transform, and is released before the clip plays.
  walker->EnableFaceDirection(false);
  co_await NextFrame{};
  if (self.get() == nullptr || walker.get() == nullptr) co_return;
  co_await walker->PlayAnimation(cliffEdgeClip, true);
  if (self.get() == nullptr || walker.get() == nullptr) co_return;
  Ref<Door> next = ConnectedOrReport();
  if (next.get() == nullptr) co_return;
  next->TeleportHere(walker.get());
  co_await NextFrame{};
  // Having no exit face counts as not free, so the wait goes on until one appears. Having no
  // navigation service counts as free.
  auto wayOutFree = [&]() {
    const NavFace* exit = next->GetExitNavFace(walker.get());
    if (exit == nullptr) return false;
    const NavService* nav = NavService::Instance();
    return nav == nullptr || nav->IsAnyCharacterOnOrMovingAroundNavFace(exit, walker->baseCharLocomotion.get()) == nullptr;
  };
  // The loop also ends when one of the three objects goes away, so the tests below sort out why it
  // stopped before ExitDoor is called.
  while (self.get() != nullptr && walker.get() != nullptr && next.get() != nullptr && !wayOutFree())
    co_await NextFrame{};
  if (self.get() == nullptr || walker.get() == nullptr) co_return;
  if (next.get() == nullptr) {
    D::Error("Door", "The connected door went away while a character waited to be sent back through it", this);
    co_return;
  }
  next->ExitDoor();
  SetAcceptingCharacters(true);
}
