/*
 * Plays a clip through the Animation component or a state through the Animator, and in a second,
 * smaller node sets a clip player's default clip. OnInit looks the component up, OnExecute starts
 * it and records the choice in _path, and Tick polls that player until it can call Finish. When
 * the component has gone by the time of OnExecute, _path stays None and the first Tick finishes.
 * Fast-forwarding skips the playback and goes straight to the end.
 */
#include "logic/nodes/general/PlayAnimation.h"

#include "core/logging/D.h"

namespace GameLogic {

namespace {

// Lengths and durations no longer than this count as none.
constexpr float kSmallest = Mathf::Epsilon;

}  // namespace

void PlayAnimation::OnInit() {
  if (const AnimationClip* c = clip.get()) _clipName = c->name;
  GameObject* target = targetObject.get();
  if (!canAnimate || target == nullptr) return;
  if (useLegacyAnimation)
    _animation = target->GetComponentInChildren<Animation>(true);
  else
    _animator = target->GetComponentInChildren<Animator>(true);
  // Only the player chosen by useLegacyAnimation is looked up, so one empty reference is normal;
  // two mean nothing was found.
  if (_animation.get() == nullptr && _animator.get() == nullptr) canAnimate = false;
}

void PlayAnimation::OnExecute() {
  // Cleared first, so that a run which fails below does not leave Tick following the path of an
  // earlier run.
  _path = Path::None;
  if (!canAnimate) {
    D::Error("Sequencer", "PlayAnimation has nothing to animate", this);
    status = Status::Error;
    return;
  }
  AnimationClip* c = clip.get();
  const float length = c != nullptr ? c->length : 0.0f;
  // Start as a fraction of the clip: startTime 0.5 in a clip of 2 seconds gives 0.25. No clip, or
  // one without length, gives 0.
  const float normalizedStart = length > kSmallest ? startTime / length : 0.0f;
  if (useLegacyAnimation) {
    if (c == nullptr) {
      D::Error("Sequencer", "PlayAnimation has no clip to play", this);
      status = Status::Error;
      return;
    }
    Animation* animation = _animation.get();
    if (animation == nullptr) return;  // gone since the start: the first tick finishes
    animation->Stop();
    animation->clip = c;
    animation->AddClip(c);
    AnimationState* state = animation->GetState(c->name);
    state->SetNormalizedTime(normalizedStart);
    float rate = speed;
    // Playing forward from 1 to 4 in a duration of 2 seconds gives a rate of 1.5; a duration of
    // almost nothing falls back to 1 instead of dividing by it.
    if (timing == Timings::Duration) rate = duration > kSmallest ? (endTime - startTime) / duration : 1.0f;
    state->speed = reverse ? -rate : rate;
    animation->Play(c->name);
    _path = Path::Legacy;
    return;
  }
  Animator* animator = _animator.get();
  if (animator == nullptr) return;
  animator->SetBool("customToIdle", moveToIdleOnCompletion);
  // The clip only supplies the length behind the start fraction here; what plays is the state
  // called animationName.
  animator->Play(animationName, 0, normalizedStart);
  _path = Path::Animator;
}

void PlayAnimation::Tick() {
  if (_path == Path::Legacy) {
    Animation* animation = _animation.get();
    AnimationState* state = animation != nullptr ? animation->GetState(_clipName) : nullptr;
    if (state == nullptr) {
      Finish();
      return;
    }
    const bool beforeEnd = reverse ? state->time >= endTime : state->time <= endTime;
    // A state that stands still, or runs away from the end in a mode that never stops by itself, would be
    // waited on for ever: it is taken to its end instead.
    const bool towardEnd = reverse ? state->speed < 0.0f : state->speed > 0.0f;
    const bool stopsByItself = state->EffectiveWrapMode() == WrapMode::Once;
    // With Once, a state moving away from endTime may still be waited on, because isPlaying ends
    // the wait when it runs out.
    const bool canArrive = state->speed != 0.0f && (towardEnd || stopsByItself);
    if (animation->isPlaying() && beforeEnd && canArrive) return;
    // A frame can overshoot, say to 1.02 with endTime 1, so the time is set back and sampled
    // before Stop to leave the pose exactly at the end.
    state->time = endTime;
    animation->Sample();
    animation->Stop();
    Finish();
    return;
  }
  if (_path == Path::Animator) {
    const Animator* animator = _animator.get();
    if (animator != nullptr) {
      const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      // One full play of the state; a state that does not advance would never end it.
      const bool advancing = animator->speed * info.speed != 0.0f;
      // endTime plays no part on this path; the wait also ends when another state has taken over.
      if (info.IsName(animationName) && info.normalizedTime < 1.0f && advancing) return;
    }
  }
  Finish();
}

// Unlike OnExecute, this finishes without an error even when there is nothing to animate.
void PlayAnimation::FastForwardExecute() {
  if (canAnimate) {
    if (useLegacyAnimation) {
      Animation* animation = _animation.get();
      AnimationClip* c = clip.get();
      if (animation != nullptr && c != nullptr) {
        animation->clip = c;
        c->SampleAnimation(animation->gameObject(), endTime);
      }
    } else if (Animator* animator = _animator.get()) {
      animator->Play(animationName, 0, 1.0f);
    }
  }
  Finish();
}

std::string PlayAnimation::info() const {
  const AnimationClip* c = clip.get();
  return "Animation\n" + (c != nullptr ? c->name : std::string("NONE"));
}

void SetDefaultAnimationClip::OnExecute() {
  Animation* animation = animationComponent.get();
  AnimationClip* c = animationClip.get();
  if (animation == nullptr || c == nullptr) {
    D::Error("Sequencer",
             animation == nullptr ? "SetDefaultAnimationClip has no animation" : "SetDefaultAnimationClip has no clip",
             this);
    status = Status::Error;
    return;
  }
  animation->clip = c;
  Finish();
}

}  // namespace GameLogic
