#pragma once

#include <boost/describe.hpp>

#include "engine/animation/Animator.h"
#include "movers/gears/AnimationGearDriver.h"

// The same gearing on an animator: the input's position becomes the normalised time of the animator's
// current state. Without a clip player the base range is 0..1, so the time is already normalised.
class AnimatorGearDriver : public AnimationGearDriver {
 public:
  Ref<Animator> animator;  // the one on this object when not authored

  void Reset() override;
  void Start() override;
  // Forces the current state to that normalised time; nothing without an animator.
  void SetAnimationTime(float time) override;
};

BOOST_DESCRIBE_STRUCT(AnimatorGearDriver, (AnimationGearDriver), (animator))
