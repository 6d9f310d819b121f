/*
 * Walks the character along a queued path by moving the current step's progress on each frame,
 * while `_follower` keeps the path and writes the animator parameters. Both work on
 * `_currentStep`: the follower sets it to the next path step, and Update advances it. `_state`
 * follows what the follower returns and decides whether Update moves the step or counts idle time.
 * The step speed comes from the animator's step states, so Start has to subscribe to them before a
 * walk can be timed. Facing and placement follow later in the frame, in AfterUpdates.
 */
#include "characters/locomotion/SubtractedCharacterLocomotion.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;

// --- lifecycle

void SubtractedCharacterLocomotion::Start() {
  NavService* nav = NavService::Instance();
  // Faces the way it was authored: the start edge is the one its forward points at.
  Teleport(nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr, transform());
  _follower.ListenToStepStates([this](float runTime) { OnStartCurrentPathStepLocomotion(runTime); });
}

void SubtractedCharacterLocomotion::OnDestroy() {
  // The start delegate captures `this`, so it is removed before the object goes away.
  _follower.StopListening();
  BaseCharacterLocomotion::OnDestroy();
}

void SubtractedCharacterLocomotion::OnStartCurrentPathStepLocomotion(float runTime) {
  // Written as a negated test so that NaN is turned away along with zero and negative lengths; the
  // division below needs a positive number.
  if (!(runTime > 0.0f)) {
    D::Error("Character", "A step state has no length; keeping the step speed", runTime, gameObject());
    return;
  }
  // One step lasts one play of the state: a state of 0.5 seconds gives 2 progress per second.
  moveSpeed = 1.0f / runTime;
  debugStartPoint = transform()->position();
}

// --- every frame

void SubtractedCharacterLocomotion::Update() {
  Anim::Watch(characterAnimator.get(), watchAnimationFlag);
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  if (_state == State::ProceduralMovement) {
    const float progress =
        _currentStep.progress + StepPathFollower::ProgressIncrement(_currentStep, moveSpeed, Time::deltaTime());
    // Only the step gets the clamped value. The local `progress` keeps the excess, which tells
    // below that the step has ended and by how much.
    _currentStep.SetProgress(Mathf::Clamp01(progress));
    if (_follower.IsLinkBroken(*this)) BreakPath();
    // A step broken off just now stands at its start; it does not also end.
    if (progress >= 1.0f && _moving) {
      ProgressPath();
      debugStartPoint = _currentStep.GetCurrentWorldPosition();
      if (_moving) {
        // The excess carries over so that no time is lost between steps: 1.05 ends this step and
        // puts the next one at 0.05. The new step has its own link, so that is tested as well.
        _currentStep.SetProgress(progress - 1.0f);
        if (_follower.IsLinkBroken(*this)) BreakPath();
      }
    }
  } else {
    _timeInIdleState += Time::deltaTime();
  }
  // Runs on the frame that crosses halfway, so the animator is primed once for the step that
  // follows.
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) _follower.PrepareNextStep();
}

void SubtractedCharacterLocomotion::BreakPath() {
  SetState(_state, State::Idle);
  _follower.BreakOff();
}

// --- the path

void SubtractedCharacterLocomotion::ProgressPath() {
  const StepPathFollower::Next next = _follower.ProgressPath();
  // This has to come before the test for Idle below: a walk resumed after a break-off, like the
  // first step of a new path, must not jump the animator to the end of its state.
  if (next != StepPathFollower::Next::Step) SetState(_state, State::Idle);
  if (next == StepPathFollower::Next::WalkOver) return;
  _follower.WriteWalk(StepPathFollower::IsFlatToFlat(_currentStep));
  // The next step's state starts afresh; after a break-off there is nothing to finish.
  if (_state != State::Idle) Anim::JumpToEndOfState(characterAnimator.get());
  SetState(_state, State::ProceduralMovement);
}

void SubtractedCharacterLocomotion::QueuePath(const std::vector<PathStep>& newPath) {
  // Only a path that was empty needs starting here; steps added to a walk under way are reached by
  // Update.
  if (_follower.Queue(newPath)) ProgressPath();
}

void SubtractedCharacterLocomotion::ClearPath() { _follower.Clear(); }

void SubtractedCharacterLocomotion::RemovePathStepsNotInProgress() { _follower.RemoveStepsNotInProgress(); }

void SubtractedCharacterLocomotion::RemoveLastPathStep() { _follower.RemoveLast(); }

NavFace* SubtractedCharacterLocomotion::GetDestination() const { return _follower.Destination(); }

bool SubtractedCharacterLocomotion::FutureStepDestinationIsDoor() const {
  return _moving && _follower.NextStepEndsOnDoor();
}

bool SubtractedCharacterLocomotion::CurrentStepDestIsFace(const NavFace* face) const {
  return _moving && _follower.StepInProgressEndsOn(face);
}

bool SubtractedCharacterLocomotion::FutureStepOriginIsFace(const NavFace* face) const {
  return _moving && _follower.NextStepStartsOn(face);
}

bool SubtractedCharacterLocomotion::GoingUp(const NavEdge* originEdge, const NavEdge* destEdge) const {
  return StepPathFollower::GoingUpBetweenEdges(characterAnimator.get(), originEdge, destEdge);
}

void SubtractedCharacterLocomotion::SetAnimationSet(AnimatorOverrideController* animationSet) {
  Animator* animator = characterAnimator.get();
  if (animator == nullptr || animationSet == nullptr) {
    D::Error("Character", "SetAnimationSet needs an animator and an animation set", gameObject());
    return;
  }
  animator->SetController(animationSet);
}
