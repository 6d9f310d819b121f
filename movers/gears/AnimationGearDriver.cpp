/*
 * Poses an animation clip from a mover's position instead of playing it. NormalisedInput turns the
 * displacement or angle into a fraction, GetAnimationTime maps that to a clip time, and
 * SetAnimationTime samples the clip there. OnEnable jumps straight to the target time, while
 * Update moves towards it. Without a mover the last time is held and still sampled.
 */
#include "movers/gears/AnimationGearDriver.h"

#include <algorithm>

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

void AnimationGearDriver::SwitchMover(Mover* mover) { moverInput = mover; }

void AnimationGearDriver::Reset() { animationOutput = GetComponent<Animation>(); }

void AnimationGearDriver::Start() {
  if (animationOutput.get() == nullptr) animationOutput = GetComponent<Animation>();
  if (const Mover* input = moverInput.get()) _inputMotionType = input->limits.motionType;
}

void AnimationGearDriver::OnEnable() {
  // The first enabling comes before Start, while the stored motion type is still Translate; the clip player
  // on this object stands in already, so an unauthored one is not reported missing.
  if (animationOutput.get() == nullptr) animationOutput = GetComponent<Animation>();
  // Taken whole, not blended, so the output does not sweep from an old time when it is enabled.
  if (moverInput.get() != nullptr) _animationTime = GetAnimationTime();
  SetAnimationTime(_animationTime);
}

void AnimationGearDriver::Update() {
  // Each Update covers a fixed share of the remaining gap: with a factor of 0.25, a time of 1 and
  // a target of 2 give 1.25, then 1.4375. A factor of 1 follows at once, and 0 holds the time
  // still.
  if (moverInput.get() != nullptr)
    _animationTime = Mathf::Lerp(_animationTime, GetAnimationTime(), Mathf::Clamp01(lazyFollowFactor));
  SetAnimationTime(_animationTime);
}

float AnimationGearDriver::NormalisedInput() const {
  const Mover* input = moverInput.get();
  if (input == nullptr) return 0.0f;
  const MoverLimits& limits = input->limits;
  float value = 0.0f;
  float range = 0.0f;
  if (_inputMotionType == MoverLimits::MotionType::Rotate) {
    value = input->motionInfo.CurrentAngle;
    // Without limits one full turn is the range, so 540 degrees gives 1.5.
    range = limits.limitRotation ? limits.maxAngle - limits.minAngle : 360.0f;
  } else {
    value = input->motionInfo.CurrentDisplacement - limits.minDisplacement;
    range = limits.maxDisplacement - limits.minDisplacement;
  }
  // A range of zero size would divide by zero: such an input stands at its start.
  return range != 0.0f ? value / range : 0.0f;
}

float AnimationGearDriver::GetAnimationTime() const {
  const float a = NormalisedInput();
  const Animation* animation = animationOutput.get();
  const AnimationClip* clip = animation != nullptr ? animation->clip.get() : nullptr;
  float start = 0.0f;
  // With no clip the length counts as 1, so the fraction itself serves as the time.
  float end = clip != nullptr ? clip->length : 1.0f;
  // A negative rangeStart, or one above rangeEnd, selects the whole clip. The test also keeps
  // start at or below end, as std::clamp requires.
  if (rangeStart >= 0.0f && rangeStart <= rangeEnd) {
    start = rangeStart;
    end = rangeEnd;
  }
  // For an input of 0.25, a factor of 1 and a range of 1 to 3, f is 0.25 and the time 1.5;
  // reversed, f is 0.75 and the time 2.5, before the offset.
  const float f = isReverse ? 1.0f - a * gearingFactor : a * gearingFactor;
  const float t = offset + start + f * (end - start);
  // A cycling clip may get a time outside the range; otherwise neither offset nor gearing can push
  // it past the ends.
  return cycleAnimation ? t : std::clamp(t, start, end);
}

void AnimationGearDriver::SetAnimationTime(float time) {
  Animation* animation = animationOutput.get();
  if (animation == nullptr) {
    D::Error("DraggersRotators",
             "AnimationGearDriver (" + gameObject()->name + ") doesn't have an animationOutput animation: ", this);
    return;
  }
  const AnimationClip* clip = animation->clip.get();
  if (clip == nullptr) {
    D::Error("DraggersRotators",
             "AnimationGearDriver (" + gameObject()->name + ") has been setup with an animationOutput (" +
                 animation->gameObject()->name +
                 ") that doesn't have a default animation. Please set the default animation in Animation: ",
             animation);
    return;
  }
  // Samples onto the animation's own object, which need not be this one.
  clip->SampleAnimation(animation->gameObject(), time);
}
