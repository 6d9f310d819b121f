#pragma once

#include "core/Prelude.h"
#include "world/nav/NavFace.h"

namespace engine {
class Animator;
}

// The step booleans of the character animator: the types of a step's destination and origin faces, whether
// the step stays on one face, and whether it climbs.
struct LocoStepAnimParams {
  bool destFlat = false;
  bool destStairs = false;
  bool destLadder = false;
  bool currentFlat = false;
  bool currentStairs = false;
  bool currentLadder = false;
  bool idle = false;
  bool upwards = false;

  LocoStepAnimParams() = default;
  LocoStepAnimParams(NavFace::NavFaceType originNavType, NavFace::NavFaceType destNavType, bool idle, bool upwards);
  // Reads the animator's booleans.
  explicit LocoStepAnimParams(const Animator& animator);

  void RestoreToAnimator(Animator& animator) const;
  bool operator==(const LocoStepAnimParams&) const = default;
};

// Whether a flat-to-flat step is walked.
struct LocoWalkAnimParams {
  bool walk = false;

  LocoWalkAnimParams() = default;
  explicit LocoWalkAnimParams(bool walk) : walk(walk) {}
  explicit LocoWalkAnimParams(const Animator& animator);

  void RestoreToAnimator(Animator& animator) const;
  bool operator==(const LocoWalkAnimParams&) const = default;
};
