#include "characters/locomotion/CharacterLocomotion.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/locomotion/CharacterRoles.h"
#include "core/logging/D.h"
#include "core/services/FramePassOrder.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;

namespace {

constexpr float kHalfway = 0.5f;

NavFace::NavFaceType TypeOf(const NavFace* face) {
  return face != nullptr ? face->navFaceType : NavFace::NavFaceType::Flat;
}

bool IsFlat(const NavFace* face) { return face != nullptr && face->navFaceType == NavFace::NavFaceType::Flat; }

}  // namespace

CharacterLocomotion::CharacterLocomotion() { _currentPath.reserve(30); }

// --- lifecycle

void CharacterLocomotion::Start() {
  NavService* nav = NavService::Instance();
  Teleport(nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr,
           static_cast<Transform*>(nullptr));
  if (Animator* animator = characterAnimator.get()) {
    RootMotionNotifier::RegisterStartDelegate(animator, [this](float time) { OnStartCurrentPathStepLocomotion(time); });
    RootMotionNotifier::RegisterEndDelegate(animator, [this] { OnExitCurrentPathStepLocomotion(); });
    _registeredWithAnimator = true;
  }
}

void CharacterLocomotion::OnEnable() {
  _facingPass = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::LocomotionPlacement,
                                                [this] { FaceAfterUpdates(); });
}

void CharacterLocomotion::OnDisable() {
  Runtime::Current().RemoveFramePass(_facingPass);
  _facingPass = 0;
}

void CharacterLocomotion::OnDestroy() {
  if (_registeredWithAnimator) {
    RootMotionNotifier::UnRegisterEndDelegate(characterAnimator.get());
    RootMotionNotifier::UnRegisterStartDelegate(characterAnimator.get());
  }
  BaseCharacterLocomotion::OnDestroy();
}

// --- every frame

void CharacterLocomotion::Update() {
  if (!watchAnimationFlag.empty()) {
    Anim::watchAnimator = characterAnimator.get();
    Anim::watchFlag = Anim::StringToHash(watchAnimationFlag);
  }
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  switch (_state) {
    case State::ProceduralMovement: {
      float increment = LinearMoveSpeed * Time::deltaTime();
      // A door half crosses a whole face, twice an ordinary half.
      const LocoStep::LocoStepType type = _currentStep.locoStepType;
      if ((type == LocoStep::LocoStepType::StartAtEdge && _currentStep.inFirstHalf()) ||
          (type == LocoStep::LocoStepType::EndAtEdge && !_currentStep.inFirstHalf()))
        increment *= 0.5f;
      _currentStep.SetProgress(Mathf::Clamp01(_currentStep.progress + increment));
      transform()->SetPosition(_currentStep.GetCurrentWorldPosition() +
                               CharacterLocomotionUtil::GetDepthOffsetForStep(_currentStep));
      _faceDirection = transform()->forward();
      TestLink();
      if (_currentStep.progress >= 1.0f) OnExitCurrentPathStepLocomotion();
      break;
    }
    case State::AnimatorMovement:
      PlaceForAnimation();
      _faceDirection = transform()->forward();
      TestLink();
      break;
    case State::Idle:
      _timeInIdleState += Time::deltaTime();
      transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + StandingDepthOffset());
      break;
  }
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) PrepareNextStep();
}

void CharacterLocomotion::SetRootMotionStateProgress(float normalizedTime) {
  if (_state != State::AnimatorMovement) return;
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  _currentStep.SetProgress(normalizedTime);
  PlaceForAnimation();
  transform()->SetRotation(GetCharacterRotationForStep(_currentStep));
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) PrepareNextStep();
}

void CharacterLocomotion::OnExitCurrentPathStepLocomotion() {
  ProgressPath();
  transform()->SetRotation(GetCharacterRotationForStep(_currentStep));
  transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + StandingDepthOffset());
}

void CharacterLocomotion::PlaceForAnimation() {
  const NavFace* face = _currentStep.currentFace();
  const Vector3 centre = face != nullptr ? face->worldPosition : _currentStep.GetCurrentWorldPosition();
  transform()->SetPosition(centre + RootOffset() + CharacterLocomotionUtil::GetDepthOffsetForStep(_currentStep));
}

Vector3 CharacterLocomotion::RootOffset() const {
  if (_currentStep.inFirstHalf()) return Vector3::zero;
  const NavEdge* ee = _currentStep.end.edge;
  const NavFace* e = _currentStep.end.face;
  const NavFace* s = _currentStep.start.face;
  if (ee == nullptr || e == nullptr || s == nullptr) return Vector3::zero;
  const float x = GoingUp(s, e) ? 0.5f : -0.5f;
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

void CharacterLocomotion::TestLink() {
  // Door steps, entering or leaving, are never broken off.
  if (_currentStep.locoStepType != LocoStep::LocoStepType::Normal) return;
  if (CharacterLocomotionUtil::IsCharacterLinkBroken(*this)) BreakPath();
}

void CharacterLocomotion::BreakPath() {
  SetState(State::Idle);
  ClearPath();
  _currentStep.SetProgress(0.0f);
  WriteStoppedParams(_currentStep);
  WriteWalk(false);
  Anim::SetAnimTrigger(characterAnimator.get(), Anim::reset);
  NavFace* startFace = _currentStep.start.face;
  _currentStep.SetStep(startFace, _currentStep.start.edge, startFace, _currentStep.end.edge, 0.0f, kHalfway);
}

void CharacterLocomotion::SetState(State newState) {
  if (_state != State::Idle) _timeInIdleState = 0.0f;
  _state = newState;
  _moving = newState != State::Idle;
}

// --- the path

void CharacterLocomotion::ProgressPath() {
  ++_pathIndex;
  if (_pathIndex >= 0 && _pathIndex < static_cast<int>(_currentPath.size())) {
    const PathStep step = _currentPath[static_cast<std::size_t>(_pathIndex)];
    NavEdge* origin = step.originEdge;
    NavEdge* dest = step.destinationEdge;
    NavFace* from = origin->navFace;
    NavFace* to = dest->navFace;
    NavService* nav = NavService::Instance();
    if (nav != nullptr && nav->IsNavFaceOnDoor(to)) {
      // Doors are not built yet; when they are, a door entered other than by its front edge ends the walk
      // where the previous step ended.
      if (to != GetDestination()) BreakPath();
      _currentStep.SetStepToNavEdge(from, origin, to, dest->GetOppositeEdge(), 0.0f, kHalfway,
                                    LocoStep::LocoStepType::EndAtEdge);
    } else if (nav != nullptr && nav->IsNavFaceOnDoor(from)) {
      // The end half holds the door face's own exit edge: the first half stays on the door face.
      _currentStep.SetStepToNavEdge(from, origin->GetOppositeEdge(), to, origin, 0.0f, kHalfway,
                                    LocoStep::LocoStepType::StartAtEdge);
    } else {
      _currentStep.SetStep(from, origin, to, dest, 0.0f, kHalfway);
    }
    WriteStepParams(_currentStep);
    if ((IsFlat(from) && IsFlat(to)) || CharacterRoles::IsWolf(*this)) {
      WriteWalk(true);
      if (_state != State::ProceduralMovement) Anim::JumpToEndOfState(characterAnimator.get());
      SetState(State::ProceduralMovement);
    } else {
      // The stairs or ladder state the step parameters choose plays the step.
      WriteWalk(false);
      if (_state != State::AnimatorMovement) Anim::JumpToEndOfState(characterAnimator.get());
      SetState(State::AnimatorMovement);
    }
    return;
  }
  _currentStep.SetProgress(1.0f);
  if (_state == State::ProceduralMovement) Anim::JumpToEndOfState(characterAnimator.get());
  WriteWalk(false);
  WriteStoppedParams(_currentStep);
  SetState(State::Idle);
  ClearPath();
}

void CharacterLocomotion::QueuePath(const std::vector<PathStep>& newPath) {
  if (newPath.empty()) return;
  if (_currentPath.empty()) {
    Anim::JumpToEndOfState(characterAnimator.get());
    _currentPath.insert(_currentPath.end(), newPath.begin(), newPath.end());
    _pathIndex = -1;
    ProgressPath();
    return;
  }
  // The step in progress is finished first; the new steps follow it.
  if (_currentPath.size() > 1 && _pathIndex + 1 < static_cast<int>(_currentPath.size()))
    _currentPath.erase(_currentPath.begin() + (_pathIndex + 1), _currentPath.end());
  _currentPath.insert(_currentPath.end(), newPath.begin(), newPath.end());
  Anim::ResetAnimTrigger(characterAnimator.get(), Anim::idle);
  if (!_currentStep.inFirstHalf()) PrepareNextStep();
}

void CharacterLocomotion::ClearPath() {
  _currentPath.clear();
  _pathIndex = 0;
}

NavFace* CharacterLocomotion::GetDestination() const {
  if (_currentPath.empty()) return currentFace();
  return _currentPath.back().destinationEdge->navFace;
}

// --- animator parameters

void CharacterLocomotion::PrepareNextStep() {
  const int next = _pathIndex + 1;
  if (next >= 0 && next < static_cast<int>(_currentPath.size())) {
    const PathStep& step = _currentPath[static_cast<std::size_t>(next)];
    NavFace* from = step.originEdge->navFace;
    NavFace* to = step.destinationEdge->navFace;
    _nextStep.SetStep(from, step.originEdge, to, step.destinationEdge, 0.0f, kHalfway);
    if (IsFlat(from) && IsFlat(to)) WriteWalk(true);
    WriteStepParams(_nextStep);
    return;
  }
  _nextStep = _currentStep;
  _nextStep.SetProgress(1.0f);
  WriteStoppedParams(_nextStep);
}

void CharacterLocomotion::WriteStepParams(const LocoStep& step) {
  const LocoStepAnimParams params(TypeOf(step.start.face), TypeOf(step.end.face), step.start.face == step.end.face,
                                  GoingUp(step.start.face, step.end.face));
  Anim::SetStepAnimParams(characterAnimator.get(), _stepParams, params);
}

void CharacterLocomotion::WriteStoppedParams(const LocoStep& step) {
  const NavFace::NavFaceType standing = TypeOf(step.currentFace());
  const LocoStepAnimParams params(standing, standing, true, GoingUp(step.start.face, step.end.face));
  Anim::SetStepAnimParams(characterAnimator.get(), _stepParams, params);
}

void CharacterLocomotion::WriteWalk(bool walk) {
  Anim::SetWalkAnimParams(characterAnimator.get(), _walkParams, LocoWalkAnimParams(walk));
}

bool CharacterLocomotion::GoingUp(const NavFace* originFace, const NavFace* destFace) const {
  const Animator* animator = characterAnimator.get();
  if (animator == nullptr || originFace == nullptr || destFace == nullptr) return false;
  const Transform* frame = animator->transform();
  return frame->InverseTransformPoint(destFace->worldPosition).y >=
         frame->InverseTransformPoint(originFace->worldPosition).y;
}
