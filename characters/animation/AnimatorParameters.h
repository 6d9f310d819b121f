#pragma once

#include "characters/loco/LocoStepAnimParams.h"

// The character animator parameters that must survive a rebind (a clip swap resets them).
struct AnimatorParameters {
  float animSpeed = 1.0f;
  bool customToIdle = false;
  LocoStepAnimParams stepAnimParams;
  LocoWalkAnimParams walkAnimParams;

  AnimatorParameters() = default;
  explicit AnimatorParameters(const Animator& animator);

  // In reading order: "animSpeed", "customToIdle", the step booleans, "walk".
  void RestoreToAnimator(Animator& animator) const;
};
