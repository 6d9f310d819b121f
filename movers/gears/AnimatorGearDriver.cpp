#include "movers/gears/AnimatorGearDriver.h"

void AnimatorGearDriver::Reset() {
  AnimationGearDriver::Reset();
  animator = GetComponent<Animator>();
}

void AnimatorGearDriver::Start() {
  AnimationGearDriver::Start();
  if (animator.get() == nullptr) animator = GetComponent<Animator>();
}

void AnimatorGearDriver::SetAnimationTime(float time) {
  Animator* target = animator.get();
  if (target == nullptr) return;
  // Before its first step an animator plays no state yet: there is nothing to set.
  const std::string& state = target->currentStateName();
  if (state.empty()) return;
  target->Play(state, 0, time);
}
