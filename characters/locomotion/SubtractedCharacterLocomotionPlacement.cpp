// Facing and placement of the step-path locomotion, after all per-frame updates.
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"

namespace {

using Type = NavFace::NavFaceType;

Vector3 Dir(const Vector3& from, const Vector3& to) { return (to - from).normalized(); }

Vector3 CentreOf(const NavFace* face) { return face != nullptr ? face->worldPosition : Vector3::zero; }

// An edge's position, or its face's centre when the half has no edge.
Vector3 EdgeOr(const NavEdge* edge, const NavFace* face) {
  return edge != nullptr ? edge->worldPosition : CentreOf(face);
}

Quaternion RotationOf(const NavFace* face) { return face != nullptr ? face->worldRotation : Quaternion::identity; }

}  // namespace

// Picks the target direction, turns the character toward it about the step's up axis, then places
// it. It runs after Update so that it sees the step's final progress for the frame.
void SubtractedCharacterLocomotion::AfterUpdates() {
  bool faceAtOnce = _needFaceTargetDirectionInstantlyNextFrame;
  // The request is used up here and renewed below if the step still asks, so facing at once lasts
  // one frame beyond the last step that asked for it.
  _needFaceTargetDirectionInstantlyNextFrame = false;
  // A direction given through SetFaceDirection holds only while idle; once walking, the step
  // decides again.
  if (!(_state == State::Idle && _usingExternalFacingDirection)) {
    bool stepAsksAtOnce = false;
    const Vector3 direction = GetStepDirection(_currentStep, stepAsksAtOnce);
    // A zero direction means the step has no opinion, and the previous target stays.
    if (direction.sqrMagnitude() > 0.0f) _targetFaceDirection = direction;
    if (stepAsksAtOnce) faceAtOnce = _needFaceTargetDirectionInstantlyNextFrame = true;
    // Recorded together with the target, which makes the correction below the identity on this
    // path. When this block is skipped, a face that has since turned by 90 degrees turns the
    // target by 90 degrees too.
    _faceRotationForFaceDirection = RotationOf(currentFace());
  }
  // A face that turned since the target was taken (a rotating mover) turns the target with it.
  const Vector3 target =
      (RotationOf(currentFace()) * Quaternion::Inverse(_faceRotationForFaceDirection)) * _targetFaceDirection;
  const Vector3 up = CharacterLocomotionUtil::StepUp(_currentStep);
  // At the default 6 radians per second, a frame of 1/60 second turns the character by at most 0.1
  // radians.
  if (faceAtOnce)
    _faceDirection = target;
  else
    _faceDirection = Vector3::RotateTowards(_faceDirection, Vector3::ProjectOnPlane(target, up),
                                            faceRotateSpeed * Time::deltaTime(), 0.0f);
  // A direction within about 8 degrees of the up axis leaves almost nothing after projection, so
  // the present forward is used instead of an unstable one.
  const Vector3 forward = Mathf::Abs(Vector3::Dot(up, _faceDirection)) < 0.99f
                              ? Vector3::ProjectOnPlane(_faceDirection, up)
                              : transform()->forward();
  transform()->SetRotation(Quaternion::LookRotation(forward, up));
  UpdateCharacterPosition();
}

void SubtractedCharacterLocomotion::UpdateCharacterPosition() {
  Vector3 offset = Vector3::zero;
  // `disableDepthOffset` counts only while standing; a moving character gets its offset
  // regardless.
  if (_moving)
    offset = DepthOffsetForStep();
  else if (!disableDepthOffset)
    offset = CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
        CharacterLocomotionUtil::CalculateDepthOffsetOfFace(currentFace(), true, nullptr));
  transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + offset);
}

// Each face's offset is worked out with the other face as its neighbour, then one is chosen by
// progress. With a = -0.2 and b = -0.5 the result is -0.2 at progress 0 and -0.5 from then on;
// with the two swapped it is -0.5 up to halfway and -0.2 after it.
Vector3 SubtractedCharacterLocomotion::DepthOffsetForStep() const {
  const NavFace* s = _currentStep.start.face;
  const NavFace* e = _currentStep.end.face;
  const float a = CharacterLocomotionUtil::CalculateDepthOffsetOfFace(s, true, e);
  const float b = CharacterLocomotionUtil::CalculateDepthOffsetOfFace(e, true, s);
  const float p = _currentStep.progress;
  // The more camera-ward offset on the way out, the destination's once standing there.
  const float offset = p <= 0.0f ? a : (p <= 0.5f ? Mathf::Min(a, b) : b);
  return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(offset);
}

// Between two flat faces the shared helper decides. Otherwise the start face's type rules the
// first half and the end face's type the second, so the direction can change at halfway. A missing
// face gives zero, which callers take as no direction.
Vector3 SubtractedCharacterLocomotion::GetStepDirection(const LocoStep& step, bool& faceAtOnce) const {
  faceAtOnce = false;
  const NavFace* s = step.start.face;
  const NavFace* e = step.end.face;
  if (s == nullptr || e == nullptr) return Vector3::zero;
  const NavEdge* se = step.start.edge;
  const NavEdge* ee = step.end.edge;
  const Vector3 sc = CentreOf(s);
  const Vector3 ec = CentreOf(e);
  const Vector3 sePos = EdgeOr(se, s);
  const Vector3 eePos = EdgeOr(ee, e);
  const bool firstHalf = step.inFirstHalf();
  const bool goingUp = GoingUp(se, ee);
  using StepType = LocoStep::LocoStepType;
  Vector3 direction;
  if (s->navFaceType == Type::Flat && e->navFaceType == Type::Flat) {
    direction = CharacterLocomotionUtil::FlatStepDirection(step);
  } else if (firstHalf) {
    // Without an edge, `sePos` is the centre itself and the difference is zero.
    const Vector3 out = se != nullptr ? se->worldForward : Dir(sc, sePos);
    switch (s->navFaceType) {
      case Type::Ladder:
        // On a ladder the sign depends on climbing, so the character faces the same side of it
        // going up or down; on stairs it does not, and the character faces the way it walks.
        direction = goingUp ? out : -out;
        break;
      case Type::Stairs:
        direction = out;
        break;
      case Type::Flat:
        // A step that starts at the edge walks inward to the centre, the reverse of the usual
        // centre to edge.
        direction = step.locoStepType == StepType::StartAtEdge ? Dir(sePos, sc) : Dir(sc, sePos);
        break;
    }
  } else {
    const Vector3 out = ee != nullptr ? ee->worldForward : Dir(ec, eePos);
    switch (e->navFaceType) {
      case Type::Ladder:
        direction = goingUp ? -out : out;
        break;
      case Type::Stairs:
        direction = -out;
        break;
      case Type::Flat:
        direction = step.locoStepType == StepType::EndAtEdge ? Dir(ec, eePos) : Dir(eePos, ec);
        break;
    }
  }
  if (_moving && !goingUp) {
    // Climbing down, the character turns its back to the ladder, at once rather than by turning.
    const bool entering = s->navFaceType != Type::Ladder && e->navFaceType == Type::Ladder;
    const bool leaving = s->navFaceType == Type::Ladder && e->navFaceType != Type::Ladder;
    // Going down from a flat face onto a ladder, the first half would face from centre to edge and
    // is turned to face from edge to centre. Leaving a ladder downward, the second half is turned
    // likewise, from edge to centre into centre to edge.
    if ((entering && firstHalf) || (leaving && !firstHalf)) direction = -direction;
    if (entering || leaving) faceAtOnce = true;
  }
  return direction;
}

// The at-once flag is dropped because the teleports apply this rotation directly. Without a
// direction the present rotation is kept.
Quaternion SubtractedCharacterLocomotion::GetCharacterRotationForStep(const LocoStep& step) const {
  bool faceAtOnce = false;
  const Vector3 direction = GetStepDirection(step, faceAtOnce);
  const Vector3 up = CharacterLocomotionUtil::StepUp(step);
  if (direction.sqrMagnitude() == 0.0f) return transform()->rotation();
  return Quaternion::LookRotation(direction, up);
}

void SubtractedCharacterLocomotion::SetFaceDirection(const Vector3& worldDirection) {
  if (_moving) return;
  _targetFaceDirection = worldDirection;
  _usingExternalFacingDirection = true;
  // Remembers how the face is turned now, so that AfterUpdates can carry the direction along if
  // the face rotates.
  _faceRotationForFaceDirection = RotationOf(currentFace());
}
