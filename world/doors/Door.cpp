/*
 * Takes characters in at one navigation face and sends them out at another door's. Update looks
 * for a character at rest on the face; the accept step plays the entry script and, with autoExit,
 * has the connected door teleport the character in and start its exit coroutine. That coroutine
 * waits for the leaves, sends the character to a face in front, runs the exit script, then closes
 * the door or accepts again. Accepting, closed and leaf state are separate flags, because blocking
 * and silent closing change just some of them. Start comes first, as it finds the animation,
 * blocker and face.
 */
#include "world/doors/Door.h"

#include <algorithm>
#include <vector>

#include "characters/ai/AICharacter.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "engine/animation/Animation.h"
#include "presentation/audio/AudioEventManager.h"
#include "world/input/NavInput.h"
#include "world/nav/NavBlockerVolume.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

// --- start and the per-frame entry test

void Door::Start() {
  Trigger::Start();
  _animation = GetComponentInChildren<engine::Animation>(true);
  _navBlockerVolume = GetComponentInChildren<NavBlockerVolume>(true);
  if (NavFaceHolder* holder = GetComponentInChildren<NavFaceHolder>(true)) SetNavFaceFromNavFaceHolder(holder);
  // The older field has to fill exitBookmark before OffAction is taken from it, so that a scene
  // storing just the old field still gets its exit script.
  if (exitBookmark.get() == nullptr && bookmark.get() != nullptr) exitBookmark = bookmark;
  if (OnAction.get() == nullptr) OnAction = entryBookmark;
  if (OffAction.get() == nullptr) OffAction = exitBookmark;
  // Set before the opening or closing below: the leaves then jump to their end pose without sound,
  // and CloseAnimation runs although _doorsOpen is still false. Update clears it once the door has
  // a face.
  _firstFrame = true;
  if (doorStartState == DoorStartState::Open)
    OpenDoor();
  else
    CloseDoor();
  AudioEventManager::RegisterObject(gameObject());
}

void Door::Update() {
  NavFace* face = doorNavFace();
  if (face == nullptr) return;
  // RunEntryBookmmark and the accept step share this flag, so whichever comes first in a frame
  // plays the entry script and the other skips it.
  _entryBookmarkRunThisFrame = false;
  if (_isAcceptingCharacters) {
    // A copy: taking a character in may run scripts that enable or disable characters.
    const std::vector<Ref<AICharacter>> characters = AICharacter::allCharacters();
    for (const Ref<AICharacter>& held : characters) {
      AICharacter* character = held.get();
      if (character == nullptr || !character->CanUseDoors()) continue;
      const BaseCharacterLocomotion* locomotion = character->baseCharLocomotion.get();
      // A character that is merely crossing the face is still moving, so it is not taken in.
      if (locomotion == nullptr || locomotion->currentFace() != face || locomotion->isMoving()) continue;
      // Cleared before the hand-over, because AcceptCharacterIntoDoor may set it again once the
      // character has been sent on.
      _isAcceptingCharacters = false;
      AcceptCharacterIntoDoor(character);
      break;  // one character a frame
    }
  }
  _firstFrame = false;
}

void Door::AcceptCharacterIntoDoor(AICharacter* character) {
  _currentCharacter = character;
  if (autoClose) CloseDoor();
  if (PlaysBookmarksFor(character) && !_entryBookmarkRunThisFrame) {
    ForceOnAction();
    _entryBookmarkRunThisFrame = true;
  }
  OnCharacterEnterDoor(false);
  if (autoExit) {
    if (Door* next = connectedDoor.get()) {
      // OpenDoor turns accepting on and TeleportHere turns it off, so opening first keeps the next
      // door from taking the character back in while it walks out. Left to ExitDoor, the opening
      // would come after the teleport and turn accepting on again.
      if (next->_isClosed) next->OpenDoor();
      next->TeleportHereAndExit(character);
      _isAcceptingCharacters = true;
    } else if (!_reportedNoConnectedDoor) {
      // The character stays on this door's face; the door keeps it.
      _reportedNoConnectedDoor = true;
      D::Error("Door", "A door that sends characters on has no connected door", this);
    }
  }
  if (sendsAnalytics()) SendAnalytics();
}

bool Door::PlaysBookmarksFor(const AICharacter* character) const {
  // Without the null test, a missing character would match an unset characterToTriggerBookmark.
  return anyCharacterCanTriggerBookmark ||
         (character != nullptr && character == characterToTriggerBookmark.get());
}

// --- the face and its edges

NavFace* Door::doorNavFace() const {
  // The raw pointer cannot show that its face is gone, so for a face that came from a holder the
  // holder's reference is tested instead.
  if (_faceFromHolder && _faceHolder.get() == nullptr) return nullptr;
  return _doorNavFace;
}

AICharacter* Door::currentCharacter() const { return _currentCharacter.get(); }

void Door::SetCurrentCharacter(AICharacter* character) { _currentCharacter = character; }

void Door::SetNavFace(NavFace* face) {
  _doorNavFace = face;
  // A face set directly has no holder to test: doorNavFace returns it as it is, so the caller must
  // replace it before the face is destroyed.
  _faceHolder = nullptr;
  _faceFromHolder = false;
  SetDoorFrontAndBackEdges();
}

void Door::SetNavFaceFromNavFaceHolder(NavFaceHolder* holder) {
  _doorNavFace = holder != nullptr ? holder->navFace() : nullptr;
  _faceHolder = holder;
  _faceFromHolder = holder != nullptr;
  SetDoorFrontAndBackEdges();
}

// Scores each edge by how far its direction from the face's position agrees with the door's
// forward axis. Edges ahead, right, behind and left score 1, 0, -1 and 0, so the first becomes the
// front edge and the third the back edge. The result is kept until the face is set again; turning
// the door does not recompute it.
void Door::SetDoorFrontAndBackEdges() {
  _doorFrontEdge = _doorBackEdge = nullptr;
  const NavFace* face = doorNavFace();
  if (face == nullptr) return;
  const Vector3 forward = transform()->forward();
  float bestFront = 0.0f;
  float bestBack = 0.0f;
  for (NavEdge* edge : face->edges) {
    const Vector3 direction = (edge->worldPosition - face->worldPosition).normalized();
    const float front = Vector3::Dot(direction, forward);
    const float back = -front;
    // Strictly better only: the earliest edge wins ties.
    if (_doorFrontEdge == nullptr || front > bestFront) {
      _doorFrontEdge = edge;
      bestFront = front;
    }
    if (_doorBackEdge == nullptr || back > bestBack) {
      _doorBackEdge = edge;
      bestBack = back;
    }
  }
}

// --- opening, closing, blocking

void Door::OpenDoor() {
  SetBlockerEnabled(false);
  _isClosed = false;
  _isAcceptingCharacters = true;
  OpenAnimation();
}

void Door::CloseDoor() {
  SetBlockerEnabled(true);
  _isClosed = true;
  _isAcceptingCharacters = false;
  CloseAnimation(true);
}

void Door::CloseDoorWithoutSound() {
  SetBlockerEnabled(true);
  _isAcceptingCharacters = false;
  CloseAnimation(false);
}

void Door::BlockDoor() {
  // Clearing the flag in the body is also what ends a loop of doors: with A and B pointing at each
  // other, A is blocked, then B, and back at A the test fails.
  for (Door* door = this; door != nullptr && door->_isAcceptingCharacters; door = door->connectedDoor.get()) {
    if (NavFace* face = door->doorNavFace()) face->enable = false;
    door->_isAcceptingCharacters = false;
    door->CloseAnimation(true);
  }
}

void Door::UnblockDoor() {
  for (Door* door = this; door != nullptr && !door->_isAcceptingCharacters; door = door->connectedDoor.get()) {
    if (NavFace* face = door->doorNavFace()) face->enable = true;
    door->_isAcceptingCharacters = true;
    door->OpenAnimation();
  }
}

void Door::SetBlockerEnabled(bool enabled) {
  if (NavBlockerVolume* volume = _navBlockerVolume.get()) volume->SetEnabled(enabled);
}

// --- the leaves

void Door::OpenAnimation() {
  // Repeated calls do not restart the clip or the sound; the first frame passes so that the
  // starting pose is set.
  if (_doorsOpen && !_firstFrame) return;
  if (_animation.get() != nullptr) {
    if (RunFlags::FASTFORWARD)
      JumpToEnd(OPEN_CLIP);
    else
      PlayClip(OPEN_CLIP);
  }
  _doorsOpen = true;
  if (!_firstFrame && !RunFlags::FASTFORWARD && !mute) AudioEventManager::PostEvent(openAudioEvent, gameObject());
}

void Door::CloseAnimation(bool withSound) {
  if (!_doorsOpen && !_firstFrame) return;
  if (_animation.get() != nullptr) {
    if (RunFlags::FASTFORWARD)
      JumpToEnd(CLOSE_CLIP);
    else
      PlayClip(CLOSE_CLIP);
  }
  _doorsOpen = false;
  if (withSound && !_firstFrame && !RunFlags::FASTFORWARD && !mute)
    AudioEventManager::PostEvent(closeAudioEvent, gameObject());
}

void Door::PlayClip(const char* name) {
  if (_firstFrame) {
    JumpToEnd(name);
    return;
  }
  engine::Animation* animation = _animation.get();
  engine::AnimationState* state = animation->GetState(name);
  if (state == nullptr) {
    animation->Play(name);  // logs the missing clip
    return;
  }
  if (animation->IsPlaying(name)) animation->Stop(name);
  // JumpToEnd may have left the clip's time at its end, so it is rewound before it plays.
  state->time = 0.0f;
  state->speed = 1.0f;
  animation->Play(name);
}

void Door::JumpToEnd(const char* name) {
  engine::Animation* animation = _animation.get();
  engine::AnimationState* state = animation->GetState(name);
  if (state == nullptr) {
    animation->Play(name);  // logs the missing clip
    return;
  }
  state->time = state->length();
  animation->Play(name, engine::PlayMode::StopAll);
  // The end pose shows at once, not from the next animation pass.
  animation->Sample();
}

// --- taking characters out

AICharacter* Door::DefaultCharacter() {
  NavInput* input = NavInput::Instance();
  return input != nullptr ? input->defaultCharacter.get() : nullptr;
}

void Door::TeleportHere(AICharacter* character) {
  if (character == nullptr) character = DefaultCharacter();
  _currentCharacter = character;
  // Stops accepting before the character is placed; otherwise Update could find it standing on
  // this face and take it in again.
  _isAcceptingCharacters = false;
  if (character == nullptr) return;
  NavFace* face = doorNavFace();
  if (NavEdge* back = doorBackEdge())
    character->TeleportToNavEdge(face, back, transform());
  else
    character->TeleportToNav(face, transform());
}

void Door::TeleportHereAndExit(AICharacter* character) {
  TeleportHere(character);
  ExitDoor();
}

void Door::ExitDoor() {
  if (_isClosed) OpenDoor();
  StartRoutine(ExitRoutine(RunFlags::FASTFORWARD));
}

Routine Door::ExitRoutine(bool fastForward) {
  // The door can be destroyed while the coroutine waits, so this reference is tested after each
  // wait, before a member is touched.
  Ref<Door> self = this;
  characterExitingDoor = true;
  Ref<AICharacter> character = _currentCharacter.get() != nullptr ? _currentCharacter.get() : DefaultCharacter();
  // Fast-forwarding skips both waits, so the whole exit then runs without giving up a frame.
  if (!fastForward)
    while (self.get() != nullptr && _animation.get() != nullptr && _animation->isPlaying()) co_await NextFrame{};
  if (self.get() == nullptr) co_return;
  NavFace* exitFace = GetExitNavFace(character.get());
  if (exitFace == nullptr) {
    characterExitingDoor = false;
    co_return;
  }
  if (AICharacter* walker = character.get()) {
    if (fastForward) {
      const NavService* nav = NavService::Instance();
      const NavEdgeLink* link = nav != nullptr ? nav->GetLink(doorNavFace(), exitFace) : nullptr;
      BaseCharacterLocomotion* locomotion = walker->baseCharLocomotion.get();
      if (link != nullptr && locomotion != nullptr) {
        // The link may hold its two edges in either order, so the one on the exit face is picked.
        // The character faces from that edge to the face's position: an edge at x = 2 and a face
        // at x = 2.5 give 0.5 along x, the way it would have walked in.
        const NavEdge* arrival = link->a->navFace == exitFace ? link->a : link->b;
        const Vector3 facing = exitFace->worldPosition - arrival->worldPosition;
        locomotion->Teleport(exitFace, Quaternion::LookRotation(facing, locomotion->transform()->up()));
      }
    } else {
      walker->NavigateTo(exitFace);
    }
  }
  if (PlaysBookmarksFor(character.get())) RunExitBookmark();
  OnCharacterExitDoor(fastForward);
  if (!fastForward) {
    // The wait ends when the character reaches the exit face, stops moving or is gone, so an
    // interrupted walk does not hold the door up.
    auto walkingOut = [character, exitFace] {
      const AICharacter* walker = character.get();
      const BaseCharacterLocomotion* locomotion = walker != nullptr ? walker->baseCharLocomotion.get() : nullptr;
      return locomotion != nullptr && locomotion->currentFace() != exitFace && locomotion->isMoving();
    };
    while (self.get() != nullptr && walkingOut()) co_await NextFrame{};
    if (self.get() == nullptr) co_return;
  }
  if (autoClose)
    CloseDoor();
  else
    _isAcceptingCharacters = true;
  characterExitingDoor = false;
}

void Door::RunEntryBookmmark() {
  if (_entryBookmarkRunThisFrame) return;
  ForceOnAction();
  _entryBookmarkRunThisFrame = true;
}

void Door::RunExitBookmark() { ForceOffAction(); }

// --- faces in front of the door

NavFace* Door::GetFirstConnectedFace(const NavFace* face, const NavFace* avoid) const {
  return FirstConnectedFace(face, avoid, avoid);
}

// Goes through the edges in their stored order and looks only at the first connection of each, so
// the order of the edges decides between several suitable faces.
NavFace* Door::FirstConnectedFace(const NavFace* face, const NavFace* avoid, const NavFace* alsoAvoid) {
  const NavService* nav = NavService::Instance();
  if (face == nullptr || nav == nullptr) return nullptr;
  for (NavEdge* edge : face->edges) {
    if (edge->connectedEdges.empty()) continue;
    NavEdge* first = edge->connectedEdges.front();
    if (first->navFace == avoid || first->navFace == alsoAvoid) continue;
    const NavEdgeLink* link = nav->GetLink(edge, first);
    const int type = link != nullptr ? link->navLinkType : 0;
    if (type == static_cast<int>(NavEdgeLink::NavLinkType::Flat) ||
        type == static_cast<int>(NavEdgeLink::NavLinkType::Stairs))
      return first->navFace;
  }
  return nullptr;
}

NavFace* Door::GetExitNavFace(const AICharacter* character) const {
  NavFace* doorFace = doorNavFace();
  NavFace* found = FirstConnectedFace(doorFace, nullptr, nullptr);
  // No character counts as 1; a setting of 0 becomes 1 and one of 7 becomes 3.
  const int distance = std::clamp(character != nullptr ? character->exitDoorFaceDistance : 1, 1, 3);
  const NavFace* cameFrom = doorFace;
  // For door face D with A, B and C in a row before it and a distance of 3, found starts as A.
  // Step 2 avoids D and finds B, and cameFrom becomes A; step 3 avoids D and A and finds C.
  for (int step = 2; step <= distance && found != nullptr; ++step) {
    // Never back onto the door; the third step does not turn back onto the first face either.
    NavFace* next = FirstConnectedFace(found, doorFace, step == 3 ? cameFrom : doorFace);
    if (next == nullptr) break;  // a dead end: the character walks out as far as the faces go
    cameFrom = found;
    found = next;
  }
  return found;
}
