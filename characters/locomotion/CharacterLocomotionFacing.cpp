// Facing and teleports of the simple locomotion.
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"

namespace {

using Type = NavFace::NavFaceType;

Vector3 Dir(const Vector3& from, const Vector3& to) { return (to - from).normalized(); }

// An edge's position, or its face's centre when the half has no edge.
Vector3 EdgeOr(const NavEdge* edge, const NavFace& face) {
  return edge != nullptr ? edge->worldPosition : face.worldPosition;
}

}  // namespace

// The step's rotation goes on first because the up read further down comes from it. The heading
// then turns toward the target and is flattened against that up. At 6 radians per second and a
// frame of 0.02 s it turns at most 0.12 radians.
void CharacterLocomotion::AfterUpdates() {
  const Quaternion rotation = GetCharacterRotationForStep(_currentStep);
  transform()->SetRotation(rotation);
  const Vector3 stepForward = rotation * Vector3::forward;
  switch (_state) {
    case State::Idle:
      // SetFaceDirection clears the flag, so the target it stored is not overwritten here.
      if (_useFaceDirection) _targetFaceDirection = stepForward;
      break;
    case State::AnimatorMovement:
      // Setting both directions leaves nothing to turn, so the body follows an animated step at
      // once; a step moved by code sets only the target and turns gradually.
      _targetFaceDirection = _faceDirection = stepForward;
      break;
    case State::ProceduralMovement:
      _targetFaceDirection = stepForward;
      break;
  }
  _faceDirection =
      Vector3::RotateTowards(_faceDirection, _targetFaceDirection, faceRotateSpeed * Time::deltaTime(), 0.0f);
  const Vector3 up = transform()->up();
  const Vector3 forward = Vector3::ProjectOnPlane(_faceDirection, up);
  // Facing straight along the up gives no heading: keep the step's.
  if (forward.sqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(forward, up));
}

Vector3 CharacterLocomotion::GetStepDirection(const LocoStep& step) const {
  const NavFace* s = step.start.face;
  const NavFace* e = step.end.face;
  if (s == nullptr || e == nullptr) return Vector3::zero;
  const NavEdge* se = step.start.edge;
  const NavEdge* ee = step.end.edge;
  const Vector3 sePos = EdgeOr(se, *s);
  const Vector3 eePos = EdgeOr(ee, *e);
  if (s->navFaceType == Type::Flat && e->navFaceType == Type::Flat)
    return CharacterLocomotionUtil::FlatStepDirection(step);
  if (step.inFirstHalf()) {
    if (s->navFaceType == Type::Flat) return Dir(s->worldPosition, sePos);
    // Leaving uses the start edge's forward and entering the negated end edge's, so an edge's
    // forward is taken to point out of its own face.
    return se != nullptr ? se->worldForward : Dir(s->worldPosition, sePos);
  }
  if (e->navFaceType == Type::Flat) return Dir(eePos, e->worldPosition);
  return ee != nullptr ? -ee->worldForward : Dir(eePos, e->worldPosition);
}

Quaternion CharacterLocomotion::GetCharacterRotationForStep(const LocoStep& step) const {
  const Vector3 direction = GetStepDirection(step);
  // Zero is the answer for a missing face and gives nothing to look along, so the present rotation
  // stays.
  if (direction.sqrMagnitude() == 0.0f) return transform()->rotation();
  return Quaternion::LookRotation(direction, CharacterLocomotionUtil::StepUp(step));
}

void CharacterLocomotion::SetFaceDirection(const Vector3& worldDirection) {
  if (_moving) return;
  _targetFaceDirection = worldDirection;
  _useFaceDirection = false;
}

// Compares unit vectors, so each dot is a cosine: edges straight ahead, beside and behind give 1,
// 0 and -1, and the one ahead is chosen. Null when the face has no edges.
NavEdge* CharacterLocomotion::EdgeFacing(const NavFace& face, const Transform* facingDir) const {
  if (face.edges.Length() == 0) return nullptr;
  if (facingDir == nullptr) return face.edges[0];
  const Vector3 forward = facingDir->forward();
  NavEdge* best = face.edges[0];
  float bestDot = Vector3::Dot(Dir(face.worldPosition, best->worldPosition), forward);
  for (NavEdge* edge : face.edges) {
    const float dot = Vector3::Dot(Dir(face.worldPosition, edge->worldPosition), forward);
    if (dot > bestDot) best = edge, bestDot = dot;  // the first wins ties
  }
  return best;
}

void CharacterLocomotion::Teleport(NavFace* destination, Transform* facingDir) {
  if (destination == nullptr) return;
  ClearPath();
  NavEdge* edge = EdgeFacing(*destination, facingDir);
  // Stored before the rotation is worked out from it. At progress 0 on a flat face, that rotation
  // looks from the centre to the chosen edge.
  _currentStep.SetStep(destination, edge, destination, edge, 0.0f, 0.5f);
  transform()->SetPositionAndRotation(destination->worldPosition, GetCharacterRotationForStep(_currentStep));
}

void CharacterLocomotion::TeleportToEdge(NavFace* destination, NavEdge* destinationEdge, Transform* facingDir) {
  if (destination == nullptr) return;
  ClearPath();
  // At progress 0 a flat face's direction runs from the given edge to the centre; facingDir only
  // picks the edge at the step's other end.
  _currentStep.SetStepToNavEdge(destination, destinationEdge, destination, EdgeFacing(*destination, facingDir), 0.0f,
                                0.5f, LocoStep::LocoStepType::StartAtEdge);
  const Vector3 at = destinationEdge != nullptr ? destinationEdge->worldPosition : destination->worldPosition;
  transform()->SetPositionAndRotation(at, GetCharacterRotationForStep(_currentStep));
}
