/*
 * Runs the animation-driven behaviours of an AI character: playing a clip to its end, scrubbing
 * one from outside, and kneeling. Each start clears the walker's path and sets an animator
 * trigger; for clips, the default clip in the override controller is first swapped for the wanted
 * one. A played clip can end through the root motion notifier or through the per-frame check, and
 * both meet in OnAnimationFinished, which acts once per play.
 */
#include "characters/ai/AIAnimationBehaviours.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/ai/AICharacter.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;

namespace {

// Null when the locomotion is missing or has no animator, so callers need one test for both.
Animator* AnimatorOf(const Ref<SubtractedCharacterLocomotion>& locomotion) {
  const SubtractedCharacterLocomotion* held = locomotion.get();
  return held != nullptr ? held->characterAnimator.get() : nullptr;
}

}  // namespace

// The flag limits only the logging: the result stays true on later calls, so callers still take
// their early exit. A character with no locomotion at all gives false.
bool OnOtherLocomotionKind(const AICharacter* character, const void* stepPath, bool& reported, const char* what) {
  if (stepPath != nullptr || character == nullptr || character->baseCharLocomotion.get() == nullptr) return false;
  if (!reported) {
    reported = true;
    D::Error("AI", std::string(what) + " needs the step-path locomotion; it ends at once", character);
  }
  return true;
}

// --- play

AIPlayAnimationBehaviour::AIPlayAnimationBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion,
                                                   const CharacterClip& defaultClip)
    : AIBehaviour(character), _charLoco(locomotion), _defaultAnimClip(defaultClip) {}

// The registered end delegate captures this object, so it must be gone before the object is.
AIPlayAnimationBehaviour::~AIPlayAnimationBehaviour() { UnregisterEnd(); }

Animator* AIPlayAnimationBehaviour::CharacterAnimator() const { return AnimatorOf(_charLoco); }

void AIPlayAnimationBehaviour::ReplaceAnimationClip(const CharacterClip& from, const CharacterClip& to,
                                                    Animator* animator) {
  if (animator == nullptr) return;
  Anim::SwapClip(*animator, from.name, to.name, to.length);
}

void AIPlayAnimationBehaviour::PlayAnimation(const CharacterClip& clip, Transform* teleportTransform) {
  // Must come first: OnAnimationFinished returns early on Finished, so a replay that ends at once
  // would otherwise skip its teleport.
  SetStatus(Status::Running);
  // Also assigned when null, which drops a target left over from an earlier play.
  endTeleportTo = teleportTransform;
  if (SubtractedCharacterLocomotion* locomotion = _charLoco.get()) locomotion->ClearPath();
  _currentClip = clip;
  Animator* animator = CharacterAnimator();
  if (animator == nullptr) {
    // Nothing can play: end now so that whoever waits for the clip goes on.
    OnOtherLocomotionKind(character(), _charLoco.get(), _reportedKind, "A character animation");
    OnAnimationFinished();
    return;
  }
  ReplaceAnimationClip(_defaultAnimClip, clip, animator);
  // Removes the previous play's delegate before a new one is registered, even if the animator has
  // changed since.
  UnregisterEnd();
  RootMotionNotifier::RegisterEndDelegate(animator, [this] { OnAnimationFinished(); });
  _endRegisteredOn = animator;
  Anim::SetAnimTrigger(animator, Anim::custom);
}

// The second way to the end, beside the delegate: a normalized time of 1 is one full pass of the
// layer 0 state, so 0.97 keeps waiting.
void AIPlayAnimationBehaviour::StepFrame() {
  const Animator* animator = CharacterAnimator();
  if (animator == nullptr) {
    OnAnimationFinished();
    return;
  }
  if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) OnAnimationFinished();
}

void AIPlayAnimationBehaviour::OnAnimationFinished() {
  // The delegate and StepFrame can both report the same end; only the first one teleports.
  if (status() == Status::Finished) return;
  SubtractedCharacterLocomotion* locomotion = _charLoco.get();
  // Teleports to the nav nearest the target. Without a target, locomotion or nav service the move
  // is skipped, but the behaviour still finishes.
  if (Transform* target = endTeleportTo.get(); target != nullptr && locomotion != nullptr)
    if (NavService* nav = NavService::Instance())
      locomotion->Teleport(nav->GetNavClosestToWorldPoint(target->position()), target);
  UnregisterEnd();
  SetStatus(Status::Finished);
}

void AIPlayAnimationBehaviour::UnregisterEnd() {
  if (Animator* animator = _endRegisteredOn.get()) RootMotionNotifier::UnRegisterEndDelegate(animator);
  // Cleared so that a second call finds nothing to unregister.
  _endRegisteredOn = nullptr;
}

// --- scrub

AIScrubAnimationBehaviour::AIScrubAnimationBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion,
                                                     const CharacterClip& defaultClip)
    : AIBehaviour(character), _charLoco(locomotion), _defaultAnimClip(defaultClip) {}

Animator* AIScrubAnimationBehaviour::CharacterAnimator() const { return AnimatorOf(_charLoco); }

void AIScrubAnimationBehaviour::StartScrubAnimation(const CharacterClip& clip, Transform* transform) {
  (void)transform;
  if (OnOtherLocomotionKind(character(), _charLoco.get(), _reportedKind, "A scrubbed animation")) {
    SetStatus(Status::Finished);
    return;
  }
  SetStatus(Status::Running);
  if (SubtractedCharacterLocomotion* locomotion = _charLoco.get()) locomotion->ClearPath();
  SwitchScrubAnimationClip(clip);
}

// Leaves the status alone, so the clip can change in the middle of a scrub. The swap is always
// keyed on the default clip, not on the one shown before.
void AIScrubAnimationBehaviour::SwitchScrubAnimationClip(const CharacterClip& clip) {
  _currentClip = clip;
  Animator* animator = CharacterAnimator();
  AIPlayAnimationBehaviour::ReplaceAnimationClip(_defaultAnimClip, clip, animator);
  Anim::SetAnimTrigger(animator, Anim::scrubanim);
}

// Scrubbing has no end of its own here: it lasts until this call sets the end trigger and
// finishes.
void AIScrubAnimationBehaviour::EndScrubAnimation() {
  Anim::SetAnimTrigger(CharacterAnimator(), Anim::endscrub);
  SetStatus(Status::Finished);
}

// --- plinth

AIPlinthBehaviour::AIPlinthBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion)
    : AIBehaviour(character), _charLoco(locomotion) {}

void AIPlinthBehaviour::Kneel() {
  if (OnOtherLocomotionKind(character(), _charLoco.get(), _reportedKind, "Kneeling")) {
    SetStatus(Status::Finished);
    return;
  }
  SetStatus(Status::Running);
  SubtractedCharacterLocomotion* locomotion = _charLoco.get();
  if (locomotion == nullptr) return;
  // The path goes first, so the character is not still following it when the kneel is triggered.
  locomotion->ClearPath();
  Anim::SetAnimTrigger(locomotion->characterAnimator.get(), Anim::plinthKneel);
}
