/*
 * Connects a character to tap input, builds its five behaviours and forwards calls for walking,
 * facing, kneeling and animation to them. Start creates the behaviours, and forwarding calls made
 * before it find null pointers and do nothing. Starting an animation first stops the walk, so the
 * two do not compete. The routines that wait over several frames hold handles and test them again
 * after each wait, because the character may be destroyed meanwhile.
 */
#include "characters/ai/AIWalkerCharacter.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterRoles.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "movers/input/InputService.h"
#include "world/input/NavInput.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;
using Status = AIBehaviour::Status;

namespace {

// The link-break test asks whether taps drive a character; tap input keeps the list.
bool ReceivesNavInput(const BaseCharacterLocomotion& locomotion) {
  const NavInput* input = NavInput::Instance();
  return input != nullptr && input->CanBaseCharacterReceiveNavInput(&locomotion);
}

}  // namespace

void AIWalkerCharacter::Start() {
  AICharacter::Start();
  // A walker authored without its locomotion setting uses the one beside it.
  if (baseCharLocomotion.get() == nullptr) baseCharLocomotion = GetComponent<BaseCharacterLocomotion>();
  BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  // Null for any other kind of locomotion; the animation and kneel behaviours are then built with
  // a null pointer.
  auto* stepPath = dynamic_cast<SubtractedCharacterLocomotion*>(locomotion);
  // Taps can be registered before the behaviours exist, because NavigateTo ignores calls until the
  // walk-to has been built.
  if (useNavInput) StartReceivingInput();

  _walkToBehaviour = std::make_unique<AIWalkToDestinationBehaviour>(this, locomotion);
  _faceDirectionBehaviour = std::make_unique<AIFaceDirectionBehaviour>(this, locomotion);
  _playAnimBehaviour = std::make_unique<AIPlayAnimationBehaviour>(this, stepPath, defaultCustomAnimationClip);
  _scrubAnimBehaviour = std::make_unique<AIScrubAnimationBehaviour>(this, stepPath, defaultCustomAnimationClip);
  _plinthBehaviour = std::make_unique<AIPlinthBehaviour>(this, stepPath);
  const std::pair<AIBehaviour*, int> behaviours[] = {{_walkToBehaviour.get(), WALK_TO_PRIORITY},
                                                     {_faceDirectionBehaviour.get(), FACE_DIRECTION_PRIORITY},
                                                     {_playAnimBehaviour.get(), PLAY_ANIMATION_PRIORITY},
                                                     {_scrubAnimBehaviour.get(), SCRUB_ANIMATION_PRIORITY},
                                                     {_plinthBehaviour.get(), PLINTH_PRIORITY}};
  // The priority is set before the behaviour is added, so the root behaviour sees the final value
  // when it takes it in.
  for (const auto& [behaviour, priority] : behaviours) {
    behaviour->priority = priority;
    _rootBehaviour->AddBehaviour(behaviour);
  }
}

// Null when the locomotion is of another kind or has no animator, so callers must test the result.
Animator* AIWalkerCharacter::CharacterAnimator() const {
  const auto* stepPath = dynamic_cast<const SubtractedCharacterLocomotion*>(baseCharLocomotion.get());
  return stepPath != nullptr ? stepPath->characterAnimator.get() : nullptr;
}

// --- walking

void AIWalkerCharacter::NavigateTo(NavFace* face) {
  if (_walkToBehaviour == nullptr || face == nullptr) return;
  const BaseCharacterLocomotion* self = baseCharLocomotion.get();
  if (const NavService* nav = NavService::Instance())
    if (const BaseCharacterLocomotion* other = nav->IsAnyCharacterStandingStillOnNavFace(face, self))
      if (!CharacterRoles::IsChild(*other)) return;
  // Remembered before the walk-to decides: a disabled or unreachable face is still kept for
  // NavigateToPreviousDestination. A face refused above, because someone other than a child stands
  // still on it, is not.
  _previousDestination = face;
  _walkToBehaviour->SetDestination(face);
}

void AIWalkerCharacter::NavigateToPreviousDestination() {
  // The stored pointer does not keep its face alive, so it is checked against the live faces
  // before use.
  if (_walkToBehaviour == nullptr || !NavInput::IsLiveFace(_previousDestination)) return;
  _walkToBehaviour->SetDestination(_previousDestination);
}

void AIWalkerCharacter::TeleportToNav(NavFace* face, Transform* facing) {
  // The locomotion moves first, because the walk-to's OnTeleported reads the face of the current
  // step.
  if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.get()) locomotion->Teleport(face, facing);
  if (_rootBehaviour != nullptr) _rootBehaviour->OnTeleported();
}

void AIWalkerCharacter::TeleportToNavEdge(NavFace* face, NavEdge* edge, Transform* facing) {
  if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.get()) locomotion->TeleportToEdge(face, edge, facing);
  if (_rootBehaviour != nullptr) _rootBehaviour->OnTeleported();
}

void AIWalkerCharacter::Stop() {
  BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  if (locomotion == nullptr) return;
  locomotion->ClearPath();
  locomotion->ProgressPath();
}

void AIWalkerCharacter::StartPlaySequencerOnSetDestination(GameLogic::Bookmark* bookmark) {
  if (_walkToBehaviour != nullptr) _walkToBehaviour->StartPlaySequencer(bookmark);
}

void AIWalkerCharacter::EndPlaySequencerOnSetDestination() {
  if (_walkToBehaviour != nullptr) _walkToBehaviour->StopPlaySequencer();
}

void AIWalkerCharacter::StartReceivingInput() {
  // A hook shared by all characters. Each walker stores the same function, so setting it again
  // changes nothing, and it is set even when there is no NavInput to register with.
  CharacterRoles::receivesNavInput = &ReceivesNavInput;
  NavInput* input = NavInput::Instance();
  if (input == nullptr) {
    D::Warn("Nav", "No NavInput in the scene: taps will not move this character", this);
    return;
  }
  input->RegisterCharacterForInput(this);
}

void AIWalkerCharacter::StopReceivingInput() {
  if (NavInput* input = NavInput::Instance()) input->UnregisterCharacterForInput(this);
}

// --- facing and kneeling

void AIWalkerCharacter::EnableFaceDirection(bool enable) {
  if (_faceDirectionBehaviour == nullptr) return;
  if (enable)
    _faceDirectionBehaviour->StartRunning();
  else
    _faceDirectionBehaviour->StopRunning();
}

void AIWalkerCharacter::SetFaceDirection(Vector3 direction) {
  if (_faceDirectionBehaviour != nullptr) _faceDirectionBehaviour->SetDirection(direction);
}

void AIWalkerCharacter::SetFaceTransform(Transform* target) {
  if (_faceDirectionBehaviour != nullptr) _faceDirectionBehaviour->SetTransform(target);
}

void AIWalkerCharacter::Kneel() {
  if (_plinthBehaviour != nullptr) _plinthBehaviour->Kneel();
}

void AIWalkerCharacter::EnableHat(bool enable) {
  if (Transform* hat = hatTransform.get()) hat->gameObject()->SetActive(enable);
}

// --- animations

void AIWalkerCharacter::StartScrubAnimation(const CharacterClip& clip) {
  // EndScrubAnimation makes the same test, so a start skipped in fast-forward is matched by a
  // skipped end.
  if (RunFlags::FASTFORWARD || _scrubAnimBehaviour == nullptr) return;
  Stop();
  _scrubAnimBehaviour->StartScrubAnimation(clip);
}

void AIWalkerCharacter::EndScrubAnimation() {
  if (RunFlags::FASTFORWARD || _scrubAnimBehaviour == nullptr) return;
  _scrubAnimBehaviour->EndScrubAnimation();
}

void AIWalkerCharacter::SwitchScrubAnim(const CharacterClip& clip) {
  if (_scrubAnimBehaviour != nullptr) _scrubAnimBehaviour->SwitchScrubAnimationClip(clip);
}

Routine AIWalkerCharacter::PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion) {
  return PlayAnimationAndTeleport(std::move(clip), nullptr, moveToIdleOnCompletion);
}

Routine AIWalkerCharacter::PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo,
                                                    bool moveToIdleOnCompletion) {
  // The routine may be run by a script after this character is gone: it holds handles only.
  Ref<AIWalkerCharacter> self = this;
  Ref<Transform> target = teleportTo;
  // Set before the early returns, so the animator has the wanted value even when no clip is
  // played.
  if (Animator* animator = CharacterAnimator()) animator->SetBool(Anim::customToIdle, moveToIdleOnCompletion);
  // Fast-forward has two cases. With moveToIdleOnCompletion true the routine ends here and plays
  // nothing; with false the clip is started below, but the routine returns without waiting for its
  // end.
  if (RunFlags::FASTFORWARD && moveToIdleOnCompletion) co_return;
  if (_playAnimBehaviour == nullptr) co_return;
  Stop();
  _playAnimBehaviour->PlayAnimation(clip, target.get());
  if (RunFlags::FASTFORWARD) co_return;
  while (self.get() != nullptr && self->_playAnimBehaviour->status() != Status::Finished) co_await NextFrame{};
}

namespace {

// Gives input back and clears the wave flag however the wave routine ends: at its last step, or torn down
// with its object (disabled, destroyed, or its scene unloaded), when the routine's frame is freed.
struct WaveEnd {
  // Both are handles because the walker or the input service may be gone by the time the
  // destructor runs.
  Ref<AIWalkerCharacter> walker;
  Ref<InputService> input;
  ~WaveEnd() {
    if (InputService* service = input.get()) service->Enable();
    if (AIWalkerCharacter* character = walker.get()) character->playingWave = false;
  }
};

}  // namespace

// Used for the wave: takes input away, lets the current step finish, pauses, plays the clip and
// gives input back.
Routine AIWalkerCharacter::StopInputAndPlayAnimation(CharacterClip clip) {
  Ref<AIWalkerCharacter> self = this;
  playingWave = true;
  // Created before input is disabled, so that every way out from there on enables it again.
  // Without an InputService the handle is empty and both calls are skipped.
  WaveEnd end{self, InputService::IsValid() ? InputService::Instance() : nullptr};
  if (InputService* input = end.input.get()) input->Disable();
  // The step in progress is kept, so the character comes to rest at its end instead of halfway;
  // the loop below waits for that.
  if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.get()) locomotion->RemovePathStepsNotInProgress();
  while (self.get() != nullptr && self->baseCharLocomotion.get() != nullptr && self->baseCharLocomotion->isMoving())
    co_await NextFrame{};
  // In fast-forward the pause is left out, and PlayAnimation with true plays nothing, so the
  // routine ends soon after the walking does.
  if (!RunFlags::FASTFORWARD) co_await WaitForSeconds{0.5f};
  // Tested again because the walker may have been destroyed during the pause.
  if (self.get() != nullptr) co_await self->PlayAnimation(clip, true);
}
