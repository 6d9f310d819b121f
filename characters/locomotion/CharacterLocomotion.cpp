/*
 * Moves a character along a queued path, either by code or by letting an animator state play the
 * step. The step follower holds the path, and ProgressPath takes the next step from it and chooses
 * the movement state. A code-driven step advances in Update, while an animated one gets its
 * progress from SetRootMotionStateProgress. Both finish through OnExitCurrentPathStepLocomotion,
 * which moves on to the next step. Crossing the halfway point of a step asks the follower to
 * prepare the one after it.
 */
#include "characters/locomotion/CharacterLocomotion.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/locomotion/CharacterRoles.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;

// --- lifecycle

void CharacterLocomotion::Start() {
  NavService* nav = NavService::Instance();
  // The cast selects the Teleport overload that takes a transform, here with no facing given.
  Teleport(nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr,
           static_cast<Transform*>(nullptr));
  _follower.ListenToStepStates([this](float time) { OnStartCurrentPathStepLocomotion(time); },
                               [this] { OnExitCurrentPathStepLocomotion(); });
}

void CharacterLocomotion::OnDestroy() {
  // The callbacks registered in Start capture this object, so they are withdrawn before it goes
  // away.
  _follower.StopListening();
  BaseCharacterLocomotion::OnDestroy();
}

// --- every frame

void CharacterLocomotion::Update() {
  Anim::Watch(characterAnimator.get(), watchAnimationFlag);
  // Read before the step advances so that the check at the end sees the crossing. With a halfway
  // point of 0.5, going from 0.45 to 0.55 prepares the next step once, and later frames of that
  // step do not.
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  switch (_state) {
    case State::ProceduralMovement: {
      const float increment = StepPathFollower::ProgressIncrement(_currentStep, LinearMoveSpeed, Time::deltaTime());
      // SetProgress does not clamp, so a long frame is limited here and the step ends exactly at
      // 1.
      _currentStep.SetProgress(Mathf::Clamp01(_currentStep.progress + increment));
      transform()->SetPosition(_currentStep.GetCurrentWorldPosition() +
                               CharacterLocomotionUtil::GetDepthOffsetForStep(_currentStep));
      _faceDirection = transform()->forward();
      if (_follower.IsLinkBroken(*this)) BreakPath();
      if (_currentStep.progress >= 1.0f) OnExitCurrentPathStepLocomotion();
      break;
    }
    case State::AnimatorMovement:
      PlaceForAnimation();
      _faceDirection = transform()->forward();
      if (_follower.IsLinkBroken(*this)) BreakPath();
      break;
    case State::Idle:
      _timeInIdleState += Time::deltaTime();
      transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + StandingDepthOffset());
      break;
  }
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) _follower.PrepareNextStep();
}

void CharacterLocomotion::SetRootMotionStateProgress(float normalizedTime) {
  // A notifier can report any state's time, so times that arrive while the character stands or
  // walks by code are ignored; they would overwrite the progress of that step.
  if (_state != State::AnimatorMovement) return;
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  _currentStep.SetProgress(normalizedTime);
  PlaceForAnimation();
  transform()->SetRotation(GetCharacterRotationForStep(_currentStep));
  // An animated step crosses halfway here and not in Update, so the same check is needed again.
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) _follower.PrepareNextStep();
}

void CharacterLocomotion::OnExitCurrentPathStepLocomotion() {
  // Progressing comes first, so the rotation and position below belong to the step that is current
  // afterwards, not the one just finished.
  ProgressPath();
  transform()->SetRotation(GetCharacterRotationForStep(_currentStep));
  transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + StandingDepthOffset());
}

// The position is not interpolated along the step: it rests on the centre of the current face,
// which switches from start to end face past halfway, and RootOffset corrects it from there.
void CharacterLocomotion::PlaceForAnimation() {
  const NavFace* face = _currentStep.currentFace();
  const Vector3 centre = face != nullptr ? face->worldPosition : _currentStep.GetCurrentWorldPosition();
  transform()->SetPosition(centre + RootOffset() + CharacterLocomotionUtil::GetDepthOffsetForStep(_currentStep));
}

// Applies only in the second half, when PlaceForAnimation starts from the end face's centre.
// Subtracting that centre cancels it, leaving the root relative to the end edge. From stairs going
// up, x is 0.5 and the root lands at the edge, half a unit down and half a unit forward; going
// down, it is half a unit up instead. The start face's type picks the case, and a ladder adds no
// forward shift.
Vector3 CharacterLocomotion::RootOffset() const {
  if (_currentStep.inFirstHalf()) return Vector3::zero;
  const NavEdge* ee = _currentStep.end.edge;
  const NavFace* e = _currentStep.end.face;
  const NavFace* s = _currentStep.start.face;
  if (ee == nullptr || e == nullptr || s == nullptr) return Vector3::zero;
  const float x = _follower.GoingUp(_currentStep) ? 0.5f : -0.5f;
  switch (s->navFaceType) {
    case NavFace::NavFaceType::Flat:
      return ee->worldPosition + 0.5f * ee->worldForward - e->worldPosition;
    case NavFace::NavFaceType::Stairs:
      return ee->worldPosition - x * ee->worldUp + 0.5f * ee->worldForward - e->worldPosition;
    case NavFace::NavFaceType::Ladder:
      return ee->worldPosition - x * ee->worldUp - e->worldPosition;
  }
  return Vector3::zero;
}

Vector3 CharacterLocomotion::StandingDepthOffset() const {
  if (disableDepthOffset) return Vector3::zero;
  return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
      CharacterLocomotionUtil::CalculateDepthOffsetOfFace(_currentStep.currentFace(), true, nullptr));
}

// The character is still marked as moving when this is called from Update, so the change to Idle
// also restarts the idle timer.
void CharacterLocomotion::BreakPath() {
  SetState(_state, State::Idle);
  _follower.BreakOff();
}

// --- the path

void CharacterLocomotion::ProgressPath() {
  switch (_follower.ProgressPath()) {
    case StepPathFollower::Next::WalkOver:
      if (_state == State::ProceduralMovement) Anim::JumpToEndOfState(characterAnimator.get());
      SetState(_state, State::Idle);
      return;
    case StepPathFollower::Next::StepAfterBreakOff:
      // Passing through Idle makes the state differ from the new movement below, so the animator
      // jumps to the end of its state even if the kind of movement stays the same.
      SetState(_state, State::Idle);
      break;
    case StepPathFollower::Next::Step:
      break;
  }
  // The wolf walks every step by code; anyone else's stairs or ladder step is played by the state the step
  // parameters choose.
  const bool byCode = StepPathFollower::IsFlatToFlat(_currentStep) || CharacterRoles::IsWolf(*this);
  const State moving = byCode ? State::ProceduralMovement : State::AnimatorMovement;
  _follower.WriteWalk(byCode);
  // Only a change of movement kind cuts the playing state short, for example when a walk over flat
  // ground leads onto stairs; consecutive steps of one kind let it run on.
  if (_state != moving) Anim::JumpToEndOfState(characterAnimator.get());
  SetState(_state, moving);
}

void CharacterLocomotion::QueuePath(const std::vector<PathStep>& newPath) {
  // The path has to be tested before Queue is given the new steps; a character already following a
  // path keeps its playing state.
  if (!newPath.empty() && _follower.path().empty()) Anim::JumpToEndOfState(characterAnimator.get());
  if (_follower.Queue(newPath)) ProgressPath();
}

void CharacterLocomotion::ClearPath() { _follower.Clear(); }

NavFace* CharacterLocomotion::GetDestination() const { return _follower.Destination(); }
