/*
 * Drives a totem block that doubles as a door, from one frame pass that runs after the late
 * updates. The pass handles idle animations first, then switches between door and block mode, then
 * decides whether the face can be walked on, and last sets the touch lock. Mode changes go through
 * _inDoorMode, which UpdateDoorFace reads to hand the totem's current face to the door or take it
 * away. Idles are paced by _idleTimer against _timeToNextIdle, and the end-of-animation delegate
 * set in Start draws the next wait.
 */
#include "world/doors/Doortem.h"

#include <algorithm>

#include "characters/animation/NotifyEndOfAnim.h"
#include "characters/totem/TotemCharacter.h"
#include "characters/totem/TotemNavUpdater.h"
#include "core/logging/D.h"
#include "core/services/FramePassOrder.h"
#include "engine/animation/Animator.h"
#include "logic/sensors/AIWalkerCharacterInVolume.h"
#include "presentation/camera/CameraUtil.h"
#include "world/doors/DoortemDoor.h"
#include "world/input/NavTouchProxyDriver.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

void Doortem::Awake() { _totem = GetComponent<TotemCharacter>(); }

void Doortem::Start() {
  _timeToNextIdle = Random::Range(minIdleTime, maxIdleTime);
  // The lambda holds a Ref instead of a bare pointer, so an animation that ends after this object
  // is gone finds null and does nothing.
  NotifyEndOfAnim::endDelegate = [self = Ref<Doortem>(this)] {
    if (Doortem* live = self.get()) live->OnIdleAnimationEnded();
  };
}

void Doortem::OnEnable() {
  // The returned id is kept because OnDisable needs it to remove the pass; the lambda captures
  // this directly and relies on that removal.
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::TotemDoor,
                                            [this] { AfterUpdates(); });
}

void Doortem::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

void Doortem::OnDestroy() { NotifyEndOfAnim::endDelegate = nullptr; }

TotemCharacter* Doortem::totem() const { return _totem.get(); }

bool Doortem::IsOwnTotem(const BaseCharacterLocomotion* character) const {
  // The null test comes first so that a null character does not match a totem that is itself null.
  return character != nullptr && character == static_cast<const BaseCharacterLocomotion*>(_totem.get());
}

void Doortem::OnIdleAnimationEnded() { _timeToNextIdle = Random::Range(minIdleTime, maxIdleTime); }

// The flag is what lasts: StepIdles picks the set again from it on its next run. Setting the
// pointer here as well makes currentIdleSet() answer correctly until then.
void Doortem::DisableJumpIdles() {
  totemBetweenGeo = true;
  _currentIdleSet = &noJumpIdleAnimTriggers;
}

void Doortem::EnableJumpIdles() {
  totemBetweenGeo = false;
  _currentIdleSet = &allIdleAnimTriggers;
}

const std::vector<Doortem::WeightedTrigger>& Doortem::currentIdleSet() const {
  // The pointer is null until a set has been picked, and the full set stands in for it.
  return _currentIdleSet != nullptr ? *_currentIdleSet : allIdleAnimTriggers;
}

void Doortem::UpdateDoorFace() {
  DoortemDoor* totemDoor = door.get();
  if (totemDoor == nullptr) return;
  TotemCharacter* carrier = _totem.get();
  // Outside door mode the face is null, which detaches the door. The proxy is left alone in that
  // case and keeps the face it had.
  NavFace* face = _inDoorMode && carrier != nullptr ? carrier->currentFace() : nullptr;
  totemDoor->SetNavFace(face);
  if (_inDoorMode)
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.get()) proxy->SetNavFace(face);
}

// Subtracts weights from the value until it reaches 0 or less. With weights 1, 2, 1 and a value of
// 2.5, the first entry leaves 1.5 and the second leaves -0.5, so the second is chosen. A value of
// 0 gives the first entry when its weight is not negative. If the value exceeds the sum of the
// weights, the error is logged with the value as drawn and the first entry is returned.
const Doortem::WeightedTrigger* Doortem::ChooseWeighted(const std::vector<WeightedTrigger>& set, float value) const {
  if (set.empty()) return nullptr;
  const float drawn = value;
  for (const WeightedTrigger& entry : set) {
    value -= entry.weighting;
    if (value <= 0.0f) return &entry;
  }
  D::Error("Couldn't find a trigger with rand val ", drawn, this);
  return &set.front();
}

void Doortem::AfterUpdates() {
  StepIdles();
  StepModes();
  StepFaceFacing();
  StepLock();
}

void Doortem::StepIdles() {
  const TotemCharacter* carrier = _totem.get();
  if (carrier == nullptr) return;
  const NavService* nav = NavService::Instance();
  _idleTimer += Time::deltaTime();
  const NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.get();
  const NavFace* proxyFace = proxy != nullptr ? proxy->GetNavFace() : nullptr;
  const bool someoneAtTheDoor =
      nav != nullptr && proxyFace != nullptr && nav->IsAnyCharacterStandingStillOnNavFace(proxyFace, carrier) != nullptr;
  // Being dragged, moving, or having someone stand still at the door restarts the wait, so an idle
  // needs an unbroken quiet stretch longer than _timeToNextIdle.
  if (carrier->dragActive() || !carrier->atRest() || someoneAtTheDoor) _idleTimer = 0.0f;
  bool someoneOnTop = false;
  if (const TotemNavUpdater* updater = totemNavUpdater.get(); updater != nullptr && nav != nullptr)
    for (const Ref<BaseCharacterLocomotion>& held : nav->allCharacters()) {
      const BaseCharacterLocomotion* character = held.get();
      if (character != nullptr && character != carrier && updater->Carries(character->currentFace())) {
        someoneOnTop = true;
        break;
      }
    }
  // A character on top takes priority over the between-geometry flag, so this can replace the set
  // that DisableJumpIdles or EnableJumpIdles picked.
  _currentIdleSet = someoneOnTop      ? &charOnTotemIdleAnimTriggers
                    : totemBetweenGeo ? &noJumpIdleAnimTriggers
                                      : &allIdleAnimTriggers;
  if (!(_idleTimer > _timeToNextIdle)) return;
  const std::vector<WeightedTrigger>& set = *_currentIdleSet;
  // ChooseWeighted returns null only for an empty set, so this check is what allows chosen to be
  // dereferenced below. The timer is not reset here, so a set that has entries on a later pass
  // plays without a new wait.
  if (set.empty()) return;  // nothing to choose from
  float total = 0.0f;
  for (const WeightedTrigger& entry : set) total += entry.weighting;
  const WeightedTrigger* chosen = ChooseWeighted(set, Random::Range(0.0f, total));
  if (engine::Animator* animator = doortemAnimator.get()) animator->SetTrigger(chosen->triggerName);
  // This parks the wait so that no second idle starts during the animation; OnIdleAnimationEnded
  // replaces it with a normal random wait.
  _timeToNextIdle = 99999.0f;
  _idleTimer = 0.0f;
}

// Acts only on a change of mode, since both branches test _inDoorMode. A totem that is neither
// dragged nor at rest matches neither branch and keeps its mode, so a released block becomes a
// door only once it has settled.
void Doortem::StepModes() {
  const TotemCharacter* carrier = _totem.get();
  if (carrier == nullptr || carrier->needsSetup()) return;
  if (!carrier->dragActive() && carrier->atRest() && !_inDoorMode) {
    _inDoorMode = true;
    // With forceNoDoor the blocker is left as it was, while the rest of the switch to door mode
    // still happens.
    if (NavBlocker* blocker = navBlocker.get(); blocker != nullptr && !forceNoDoor) blocker->SetEnabled(false);
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.get()) proxy->SetEnabled(true);
    if (NavFaceHolder* front = totemFrontNavFaceHolder.get()) front->gameObject()->SetActive(false);
    // Must follow the change of _inDoorMode, because UpdateDoorFace reads it to choose between the
    // face and null.
    UpdateDoorFace();
  } else if (carrier->dragActive() && _inDoorMode) {
    _inDoorMode = false;
    if (NavBlocker* blocker = navBlocker.get()) blocker->SetEnabled(true);
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.get()) proxy->SetEnabled(false);
    if (NavFaceHolder* front = totemFrontNavFaceHolder.get()) front->gameObject()->SetActive(true);
    UpdateDoorFace();
  }
}

// Rewrites the face's enable flag on each pass while the totem rests, so a value set elsewhere
// does not last. A proxy forward of (0, 0, -1) against a camera forward of (0, 0, 1) gives -1 and
// enables the face; a right angle gives 0 and disables it.
void Doortem::StepFaceFacing() {
  const TotemCharacter* carrier = _totem.get();
  const NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.get();
  if (carrier == nullptr || proxy == nullptr || !carrier->atRest()) return;
  NavFace* face = carrier->currentFace();
  Camera* camera = CameraUtil::GetCamera();
  if (face == nullptr || camera == nullptr) return;
  // The door is walkable only from the side the camera sees.
  face->enable = Vector3::Dot(proxy->transform()->forward(), camera->forward()) < 0.0f;
}

void Doortem::StepLock() {
  const DoortemDoor* totemDoor = door.get();
  const Door* paired = totemDoor != nullptr ? totemDoor->connectedDoor.get() : nullptr;
  GameLogic::AIWalkerCharacterInVolume* sensor = volumeSensor.get();
  const bool locked = (paired != nullptr && paired->characterExitingDoor) || (sensor != nullptr && sensor->AreConditionsMet());
  SetLock(locked ? LockState::Locked : LockState::Unlocked);
}

void Doortem::SetLock(LockState state) {
  // The collider is touched only when the state changes. Since the state starts as Unlocked, its
  // authored setting stands until the first lock.
  if (state == _lockState) return;
  _lockState = state;
  if (BoxCollider* collider = touchCollider.get()) collider->SetEnabled(state == LockState::Unlocked);
}
