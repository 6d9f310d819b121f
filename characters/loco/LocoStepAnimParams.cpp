/*
 * Carries the step and walk booleans between locomotion code and the animator. They can be worked
 * out from the face types of a step or read from an animator, and either set can be written back.
 * Reading and restoring cover the same parameters, so a snapshot taken before a rebind can be put
 * back whole.
 */
#include "characters/loco/LocoStepAnimParams.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "engine/animation/Animator.h"

using Ids = CharacterAnimatorUtility;

// The origin type goes into the "current" booleans and the destination type into the "dest" ones.
// A step from flat to stairs sets currentFlat and destStairs and leaves the other four type
// booleans false.
LocoStepAnimParams::LocoStepAnimParams(NavFace::NavFaceType originNavType, NavFace::NavFaceType destNavType, bool idle,
                                       bool upwards)
    : destFlat(destNavType == NavFace::NavFaceType::Flat),
      destStairs(destNavType == NavFace::NavFaceType::Stairs),
      destLadder(destNavType == NavFace::NavFaceType::Ladder),
      currentFlat(originNavType == NavFace::NavFaceType::Flat),
      currentStairs(originNavType == NavFace::NavFaceType::Stairs),
      currentLadder(originNavType == NavFace::NavFaceType::Ladder),
      idle(idle),
      upwards(upwards) {}

LocoStepAnimParams::LocoStepAnimParams(const Animator& animator)
    : destFlat(animator.GetBool(Ids::destFlat)),
      destStairs(animator.GetBool(Ids::destStairs)),
      destLadder(animator.GetBool(Ids::destLadder)),
      currentFlat(animator.GetBool(Ids::currentFlat)),
      currentStairs(animator.GetBool(Ids::currentStairs)),
      currentLadder(animator.GetBool(Ids::currentLadder)),
      idle(animator.GetBool(Ids::idle)),
      upwards(animator.GetBool(Ids::upwards)) {}

// False values are written as well, so a boolean raised since the snapshot is lowered again.
void LocoStepAnimParams::RestoreToAnimator(Animator& animator) const {
  animator.SetBool(Ids::destFlat, destFlat);
  animator.SetBool(Ids::destStairs, destStairs);
  animator.SetBool(Ids::destLadder, destLadder);
  animator.SetBool(Ids::currentFlat, currentFlat);
  animator.SetBool(Ids::currentStairs, currentStairs);
  animator.SetBool(Ids::currentLadder, currentLadder);
  animator.SetBool(Ids::idle, idle);
  animator.SetBool(Ids::upwards, upwards);
}

LocoWalkAnimParams::LocoWalkAnimParams(const Animator& animator) : walk(animator.GetBool(Ids::walk)) {}

void LocoWalkAnimParams::RestoreToAnimator(Animator& animator) const { animator.SetBool(Ids::walk, walk); }
