#include "characters/locomotion/SubtractedCharacterLocomotion.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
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

SubtractedCharacterLocomotion::SubtractedCharacterLocomotion() { _currentPath.reserve(30); }

// --- lifecycle

void SubtractedCharacterLocomotion::Start() {
  NavService* nav = NavService::Instance();
  // Faces the way it was authored: the start edge is the one its forward points at.
  Teleport(nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr, transform());
  if (Animator* animator = characterAnimator.get()) {
    RootMotionNotifier::RegisterStartDelegate(animator,
                                              [this](float runTime) { OnStartCurrentPathStepLocomotion(runTime); });
    _registeredWithAnimator = true;
  }
}

void SubtractedCharacterLocomotion::OnEnable() {
  _placementPass = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::LocomotionPlacement,
                                                   [this] { PlaceAfterUpdates(); });
}

void SubtractedCharacterLocomotion::OnDisable() {
  Runtime::Current().RemoveFramePass(_placementPass);
  _placementPass = 0;
}

void SubtractedCharacterLocomotion::OnDestroy() {
  if (_registeredWithAnimator) RootMotionNotifier::UnRegisterStartDelegate(characterAnimator.get());
  BaseCharacterLocomotion::OnDestroy();
}

void SubtractedCharacterLocomotion::OnStartCurrentPathStepLocomotion(float runTime) {
  if (!(runTime > 0.0f)) {
    D::Error("Character", "A step state has no length; keeping the step speed", runTime, gameObject());
    return;
  }
  moveSpeed = 1.0f / runTime;
  debugStartPoint = transform()->position();
}

// --- every frame

void SubtractedCharacterLocomotion::Update() {
  if (!watchAnimationFlag.empty()) {
    Anim::watchAnimator = characterAnimator.get();
    Anim::watchFlag = Anim::StringToHash(watchAnimationFlag);
  }
  const bool wasInFirstHalf = _currentStep.inFirstHalf();
  if (_state == State::ProceduralMovement) {
    float increment = moveSpeed * Time::deltaTime();
    // A door half crosses a whole face, twice an ordinary half.
    const LocoStep::LocoStepType type = _currentStep.locoStepType;
    if ((type == LocoStep::LocoStepType::StartAtEdge && _currentStep.inFirstHalf()) ||
        (type == LocoStep::LocoStepType::EndAtEdge && !_currentStep.inFirstHalf()))
      increment *= 0.5f;
    const float progress = _currentStep.progress + increment;
    _currentStep.SetProgress(Mathf::Clamp01(progress));
    TestLink();
    // A step broken off just now stands at its start; it does not also end.
    if (progress >= 1.0f && _moving) {
      ProgressPath();
      debugStartPoint = _currentStep.GetCurrentWorldPosition();
      if (_moving) {
        _currentStep.SetProgress(progress - 1.0f);
        TestLink();
      }
    }
  } else {
    _timeInIdleState += Time::deltaTime();
  }
  if (wasInFirstHalf && !_currentStep.inFirstHalf()) SetupAnimatorForNextStep();
}

void SubtractedCharacterLocomotion::TestLink() {
  // A step leaving a door face is never broken off.
  if (_currentStep.locoStepType == LocoStep::LocoStepType::StartAtEdge) return;
  if (CharacterLocomotionUtil::IsCharacterLinkBroken(*this)) BreakPath();
}

void SubtractedCharacterLocomotion::BreakPath() {
  SetState(State::Idle);
  ClearPath();
  _currentStep.SetProgress(0.0f);
  WriteStoppedParams(_currentStep);
  WriteWalk(false);
  Anim::SetAnimTrigger(characterAnimator.get(), Anim::reset);
  NavFace* startFace = _currentStep.start.face;
  _currentStep.SetStep(startFace, _currentStep.start.edge, startFace, _currentStep.end.edge, 0.0f, kHalfway);
}

void SubtractedCharacterLocomotion::SetState(State newState) {
  if (_state != State::Idle) _timeInIdleState = 0.0f;
  _state = newState;
  _moving = newState != State::Idle;
}

// --- the path

void SubtractedCharacterLocomotion::ProgressPath() {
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
      _currentStep.SetStepToNavEdge(from, origin->GetOppositeEdge(), to, dest, 0.0f, kHalfway,
                                    LocoStep::LocoStepType::StartAtEdge);
    } else {
      _currentStep.SetStep(from, origin, to, dest, 0.0f, kHalfway);
    }
    WriteStepParams(_currentStep);
    WriteWalk(IsFlat(from) && IsFlat(to));
    if (_state != State::Idle) Anim::JumpToEndOfState(characterAnimator.get());
    SetState(State::ProceduralMovement);
    return;
  }
  // The walk is over: the step completes at once.
  _currentStep.SetProgress(1.0f);
  WriteWalk(false);
  WriteStoppedParams(_currentStep);
  SetState(State::Idle);
  ClearPath();
}

void SubtractedCharacterLocomotion::QueuePath(const std::vector<PathStep>& newPath) {
  if (newPath.empty()) return;
  if (_currentPath.empty()) {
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
  if (!_currentStep.inFirstHalf()) SetupAnimatorForNextStep();
}

void SubtractedCharacterLocomotion::ClearPath() {
  _currentPath.clear();
  _pathIndex = 0;
}

void SubtractedCharacterLocomotion::RemovePathStepsNotInProgress() {
  if (_currentPath.size() < 2 || _pathIndex + 1 >= static_cast<int>(_currentPath.size())) return;
  _currentPath.erase(_currentPath.begin() + (_pathIndex + 1), _currentPath.end());
}

void SubtractedCharacterLocomotion::RemoveLastPathStep() {
  if (!_currentPath.empty()) _currentPath.pop_back();
}

NavFace* SubtractedCharacterLocomotion::GetDestination() const {
  if (_currentPath.empty()) return currentFace();
  return _currentPath.back().destinationEdge->navFace;
}

bool SubtractedCharacterLocomotion::FutureStepDestinationIsDoor() const {
  const int count = static_cast<int>(_currentPath.size());
  if (count < 2 || _pathIndex < -1 || _pathIndex >= count - 1 || !_moving) return false;
  const NavService* nav = NavService::Instance();
  return nav != nullptr &&
         nav->IsNavFaceOnDoor(_currentPath[static_cast<std::size_t>(_pathIndex + 1)].destinationEdge->navFace);
}

bool SubtractedCharacterLocomotion::CurrentStepDestIsFace(const NavFace* face) const {
  if (!_moving || _pathIndex < 0 || _pathIndex >= static_cast<int>(_currentPath.size())) return false;
  return _currentPath[static_cast<std::size_t>(_pathIndex)].destinationEdge->navFace == face;
}

bool SubtractedCharacterLocomotion::FutureStepOriginIsFace(const NavFace* face) const {
  const int count = static_cast<int>(_currentPath.size());
  if (count < 2 || _pathIndex < -1 || _pathIndex >= count - 2 || !_moving) return false;
  return _currentPath[static_cast<std::size_t>(_pathIndex + 1)].originEdge->navFace == face;
}

// --- animator parameters

void SubtractedCharacterLocomotion::SetupAnimatorForNextStep() {
  const int next = _pathIndex + 1;
  if (next >= 0 && next < static_cast<int>(_currentPath.size())) {
    const PathStep& step = _currentPath[static_cast<std::size_t>(next)];
    NavFace* from = step.originEdge->navFace;
    NavFace* to = step.destinationEdge->navFace;
    _nextStep.SetStep(from, step.originEdge, to, step.destinationEdge, 0.0f, kHalfway);
    WriteWalk(IsFlat(from) && IsFlat(to));
    WriteStepParams(_nextStep);
    return;
  }
  _nextStep = _currentStep;
  _nextStep.SetProgress(1.0f);
  WriteStoppedParams(_nextStep);
}

void SubtractedCharacterLocomotion::WriteStepParams(const LocoStep& step) {
  const LocoStepAnimParams params(TypeOf(step.start.face), TypeOf(step.end.face), step.start.face == step.end.face,
                                  GoingUp(step.start.edge, step.end.edge));
  Anim::SetStepAnimParams(characterAnimator.get(), _stepParams, params);
}

void SubtractedCharacterLocomotion::WriteStoppedParams(const LocoStep& step) {
  const NavFace::NavFaceType standing = TypeOf(step.currentFace());
  const LocoStepAnimParams params(standing, standing, true, GoingUp(step.start.edge, step.end.edge));
  Anim::SetStepAnimParams(characterAnimator.get(), _stepParams, params);
}

void SubtractedCharacterLocomotion::WriteWalk(bool walk) {
  Anim::SetWalkAnimParams(characterAnimator.get(), _walkParams, LocoWalkAnimParams(walk));
}

bool SubtractedCharacterLocomotion::GoingUp(const NavEdge* originEdge, const NavEdge* destEdge) const {
  const Animator* animator = characterAnimator.get();
  if (animator == nullptr || originEdge == nullptr || destEdge == nullptr) return false;
  const Transform* frame = animator->transform();
  auto height = [frame](const Vector3& world) { return frame->InverseTransformPoint(world).y; };
  // The jump between two linked edges is left out of the climb.
  const float faces = height(destEdge->navFace->worldPosition) - height(originEdge->navFace->worldPosition);
  const float edges = height(destEdge->worldPosition) - height(originEdge->worldPosition);
  return faces - edges >= 0.0f;
}

void SubtractedCharacterLocomotion::SetAnimationSet(AnimatorOverrideController* animationSet) {
  Animator* animator = characterAnimator.get();
  if (animator == nullptr || animationSet == nullptr) {
    D::Error("Character", "SetAnimationSet needs an animator and an animation set", gameObject());
    return;
  }
  animator->SetController(animationSet);
}
