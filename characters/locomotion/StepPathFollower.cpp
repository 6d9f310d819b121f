#include "characters/locomotion/StepPathFollower.h"

#include <utility>

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "engine/animation/Animator.h"
#include "world/doors/Door.h"
#include "world/nav/NavService.h"

using Anim = CharacterAnimatorUtility;

namespace {

constexpr float kHalfway = 0.5f;

NavFace::NavFaceType TypeOf(const NavFace* face) {
  return face != nullptr ? face->navFaceType : NavFace::NavFaceType::Flat;
}

bool IsFlat(const NavFace* face) { return face != nullptr && face->navFaceType == NavFace::NavFaceType::Flat; }

bool IsOnDoor(const NavFace* face) {
  const NavService* nav = NavService::Instance();
  return nav != nullptr && nav->IsNavFaceOnDoor(face);
}

Door* DoorOf(const NavFace* face) {
  const NavService* nav = NavService::Instance();
  return nav != nullptr ? nav->GetDoorFromNavFace(face) : nullptr;
}

}  // namespace

StepPathFollower::StepPathFollower(LocoStep& step, const Ref<Animator>& animator, const Rules& rules)
    : _step(step), _animator(animator), _rules(rules) {
  _path.reserve(30);
}

void StepPathFollower::ListenToStepStates(RootMotionNotifier::StartDelegate onStart,
                                          RootMotionNotifier::EndDelegate onEnd) {
  Animator* animator = _animator.get();
  if (animator == nullptr) return;
  RootMotionNotifier::RegisterStartDelegate(animator, std::move(onStart));
  _listensToStart = true;
  if (onEnd) {
    RootMotionNotifier::RegisterEndDelegate(animator, std::move(onEnd));
    _listensToEnd = true;
  }
}

void StepPathFollower::StopListening() {
  if (_listensToEnd) RootMotionNotifier::UnRegisterEndDelegate(_animator.get());
  if (_listensToStart) RootMotionNotifier::UnRegisterStartDelegate(_animator.get());
  _listensToStart = _listensToEnd = false;
}

// --- the path

NavFace* StepPathFollower::Destination() const {
  if (_path.empty()) return _step.currentFace();
  return _path.back().destinationEdge->navFace;
}

void StepPathFollower::Clear() {
  _path.clear();
  _index = 0;
}

void StepPathFollower::RemoveStepsNotInProgress() {
  if (_path.size() < 2 || _index + 1 >= static_cast<int>(_path.size())) return;
  _path.erase(_path.begin() + (_index + 1), _path.end());
}

void StepPathFollower::RemoveLast() {
  if (!_path.empty()) _path.pop_back();
}

bool StepPathFollower::NextStepEndsOnDoor() const {
  const int count = static_cast<int>(_path.size());
  if (count < 2 || _index < -1 || _index >= count - 1) return false;
  return IsOnDoor(_path[static_cast<std::size_t>(_index + 1)].destinationEdge->navFace);
}

bool StepPathFollower::StepInProgressEndsOn(const NavFace* face) const {
  if (_index < 0 || _index >= static_cast<int>(_path.size())) return false;
  return _path[static_cast<std::size_t>(_index)].destinationEdge->navFace == face;
}

bool StepPathFollower::NextStepStartsOn(const NavFace* face) const {
  const int count = static_cast<int>(_path.size());
  if (count < 2 || _index < -1 || _index >= count - 2) return false;
  return _path[static_cast<std::size_t>(_index + 1)].originEdge->navFace == face;
}

bool StepPathFollower::Queue(const std::vector<PathStep>& newPath) {
  if (newPath.empty()) return false;
  if (_path.empty()) {
    _path.insert(_path.end(), newPath.begin(), newPath.end());
    _index = -1;
    return true;
  }
  // The step in progress is finished first; the new steps follow it.
  RemoveStepsNotInProgress();
  _path.insert(_path.end(), newPath.begin(), newPath.end());
  Anim::ResetAnimTrigger(_animator.get(), Anim::idle);
  if (!_step.inFirstHalf()) PrepareNextStep();
  return false;
}

// --- the steps

StepPathFollower::Next StepPathFollower::ProgressPath() {
  ++_index;
  if (_index < 0 || _index >= static_cast<int>(_path.size())) {
    _step.SetProgress(1.0f);
    WriteWalk(false);
    WriteStoppedParams(_step);
    Clear();
    return Next::WalkOver;
  }
  // A copy: breaking the path off clears it.
  const PathStep next = _path[static_cast<std::size_t>(_index)];
  NavFace* to = next.destinationEdge->navFace;
  // Doors add here, for both locomotions: a door face entered other than by its door's front edge ends the
  // walk where the previous step ended, that step's progress kept.
  if (const Door* door = DoorOf(to); door != nullptr && next.destinationEdge != door->doorFrontEdge()) {
    WriteWalk(false);
    WriteStoppedParams(_step);
    Clear();
    return Next::WalkOver;
  }
  // A door face short of the destination is where the walk ends: the path is broken off, then the step
  // onto the door face is walked.
  const bool breakOff = IsOnDoor(to) && to != Destination();
  if (breakOff) BreakOff();
  StartStep(next);
  return breakOff ? Next::StepAfterBreakOff : Next::Step;
}

void StepPathFollower::StartStep(const PathStep& next) {
  NavEdge* origin = next.originEdge;
  NavEdge* dest = next.destinationEdge;
  NavFace* from = origin->navFace;
  NavFace* to = dest->navFace;
  // Door steps cross the whole door face, edge to opposite edge, instead of stopping at its centre. Entering,
  // both locomotions end at the door face's far edge, opposite the entry edge. Leaving, both start at the far
  // edge opposite the exit edge, and their rules say where the first half ends: the simple locomotion keeps it
  // on the door face, up to the exit edge, and walks from there to the centre beyond; the step-path
  // locomotion runs it to the linked edge beyond and walks on from that edge like any second half.
  if (IsOnDoor(to)) {
    _step.SetStepToNavEdge(from, origin, to, dest->GetOppositeEdge(), 0.0f, kHalfway,
                           LocoStep::LocoStepType::EndAtEdge);
  } else if (IsOnDoor(from)) {
    NavEdge* exitEnd = _rules.doorExit == DoorExit::ExitEdge ? origin : dest;
    _step.SetStepToNavEdge(from, origin->GetOppositeEdge(), to, exitEnd, 0.0f, kHalfway,
                           LocoStep::LocoStepType::StartAtEdge);
  } else {
    _step.SetStep(from, origin, to, dest, 0.0f, kHalfway);
  }
  WriteStepParams(_step);
}

void StepPathFollower::BreakOff() {
  Clear();
  _step.SetProgress(0.0f);
  WriteStoppedParams(_step);
  WriteWalk(false);
  Anim::SetAnimTrigger(_animator.get(), Anim::reset);
  NavFace* startFace = _step.start.face;
  _step.SetStep(startFace, _step.start.edge, startFace, _step.end.edge, 0.0f, kHalfway);
}

bool StepPathFollower::IsLinkBroken(const BaseCharacterLocomotion& walker) const {
  bool tested = false;
  switch (_step.locoStepType) {
    case LocoStep::LocoStepType::Normal:
      tested = true;
      break;
    case LocoStep::LocoStepType::EndAtEdge:
      tested = _rules.linkTest == LinkTest::AllButLeavingADoor;
      break;
    case LocoStep::LocoStepType::StartAtEdge:
      break;
  }
  return tested && CharacterLocomotionUtil::IsCharacterLinkBroken(walker);
}

void StepPathFollower::PrepareNextStep() {
  const int next = _index + 1;
  if (next < 0 || next >= static_cast<int>(_path.size())) {
    _nextStep = _step;
    _nextStep.SetProgress(1.0f);
    WriteStoppedParams(_nextStep);
    return;
  }
  const PathStep& step = _path[static_cast<std::size_t>(next)];
  _nextStep.SetStep(step.originEdge->navFace, step.originEdge, step.destinationEdge->navFace, step.destinationEdge,
                    0.0f, kHalfway);
  const bool flat = IsFlatToFlat(_nextStep);
  if (flat || _rules.nextWalk == NextWalk::Flatness) WriteWalk(flat);
  WriteStepParams(_nextStep);
}

// --- animator parameters

void StepPathFollower::WriteStepParams(const LocoStep& step) {
  const LocoStepAnimParams params(TypeOf(step.start.face), TypeOf(step.end.face), step.start.face == step.end.face,
                                  GoingUp(step));
  Anim::SetStepAnimParams(_animator.get(), _stepParams, params);
}

void StepPathFollower::WriteStoppedParams(const LocoStep& step) {
  const NavFace::NavFaceType standing = TypeOf(step.currentFace());
  const LocoStepAnimParams params(standing, standing, true, GoingUp(step));
  Anim::SetStepAnimParams(_animator.get(), _stepParams, params);
}

void StepPathFollower::WriteWalk(bool walk) {
  Anim::SetWalkAnimParams(_animator.get(), _walkParams, LocoWalkAnimParams(walk));
}

bool StepPathFollower::GoingUp(const LocoStep& step) const {
  const Animator* animator = _animator.get();
  if (_rules.climb == Climb::FacesLessTheEdgeJump) return GoingUpBetweenEdges(animator, step.start.edge, step.end.edge);
  const NavFace* originFace = step.start.face;
  const NavFace* destFace = step.end.face;
  if (animator == nullptr || originFace == nullptr || destFace == nullptr) return false;
  const Transform* frame = animator->transform();
  return frame->InverseTransformPoint(destFace->worldPosition).y >=
         frame->InverseTransformPoint(originFace->worldPosition).y;
}

bool StepPathFollower::GoingUpBetweenEdges(const Animator* animator, const NavEdge* originEdge,
                                           const NavEdge* destEdge) {
  if (animator == nullptr || originEdge == nullptr || destEdge == nullptr) return false;
  const Transform* frame = animator->transform();
  auto height = [frame](const Vector3& world) { return frame->InverseTransformPoint(world).y; };
  const float faces = height(destEdge->navFace->worldPosition) - height(originEdge->navFace->worldPosition);
  const float edges = height(destEdge->worldPosition) - height(originEdge->worldPosition);
  return faces - edges >= 0.0f;
}

bool StepPathFollower::IsFlatToFlat(const LocoStep& step) { return IsFlat(step.start.face) && IsFlat(step.end.face); }

float StepPathFollower::ProgressIncrement(const LocoStep& step, float speed, float deltaTime) {
  float increment = speed * deltaTime;
  const LocoStep::LocoStepType type = step.locoStepType;
  if ((type == LocoStep::LocoStepType::StartAtEdge && step.inFirstHalf()) ||
      (type == LocoStep::LocoStepType::EndAtEdge && !step.inFirstHalf()))
    increment *= 0.5f;
  return increment;
}
