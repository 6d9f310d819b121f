/*
 * Takes a snapshot of an animator's parameters on construction and can write it back later,
 * leaving the step and walk groups to read and restore their own.
 */
#include "characters/animation/AnimatorParameters.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "engine/animation/Animator.h"

AnimatorParameters::AnimatorParameters(const Animator& animator)
    : animSpeed(animator.GetFloat(CharacterAnimatorUtility::animSpeed)),
      customToIdle(animator.GetBool(CharacterAnimatorUtility::customToIdle)),
      stepAnimParams(animator),
      walkAnimParams(animator) {}

// Must cover the same parameters as the constructor; one captured but not written here would be
// lost.
void AnimatorParameters::RestoreToAnimator(Animator& animator) const {
  animator.SetFloat(CharacterAnimatorUtility::animSpeed, animSpeed);
  animator.SetBool(CharacterAnimatorUtility::customToIdle, customToIdle);
  stepAnimParams.RestoreToAnimator(animator);
  walkAnimParams.RestoreToAnimator(animator);
}
