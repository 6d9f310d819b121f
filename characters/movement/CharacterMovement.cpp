/*
 * Moves a pose over time in pieces that can be chained. SequentialMovement advances its front
 * child, copies that child's pose and passes unused time to the next one; the other two compute a
 * pose from a face or from two locators. They read those places again on every Advance, so the
 * pose follows them when they move. `hasFinished` is what lets a sequence go on, and the returned
 * time counts as left over only once it is set.
 */
#include "characters/movement/CharacterMovement.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "world/nav/Locator.h"

void SequentialMovement::Begin() {
  if (!_childMovements.empty()) _childMovements.front()->Begin();
}

float SequentialMovement::Advance(float deltaTime) {
  // Several short children can finish within one frame. With no time left the loop ends, so a
  // child begun at that moment first advances on the next call.
  float left = deltaTime;
  while (left > 0.0f && !hasFinished) {
    if (_childMovements.empty()) {
      hasFinished = true;
      break;
    }
    CharacterMovement& first = *_childMovements.front();
    left = first.Advance(left);
    // The pose is copied before the child can be erased, since `first` refers into the vector and
    // is invalid afterwards. The sequence thus keeps the last child's final pose when it runs
    // empty.
    position = first.position;
    rotation = first.rotation;
    currentNavFaceType = first.currentNavFaceType;
    // A movement still under way has used the time, whatever it reports.
    if (!first.hasFinished) break;
    first.Stop();
    _childMovements.erase(_childMovements.begin());
    if (_childMovements.empty())
      hasFinished = true;
    else
      _childMovements.front()->Begin();
  }
  return left;
}

void SequentialMovement::AddMovement(std::shared_ptr<CharacterMovement> movement) {
  if (movement == nullptr) return;
  _childMovements.push_back(std::move(movement));
  // Only a child that lands at the front begins now; later ones begin in Advance when their turn
  // comes.
  if (_childMovements.size() == 1) _childMovements.front()->Begin();
  hasFinished = false;
}

void SequentialMovement::ClearMovement() {
  // The children are dropped without Stop being called, and the sequence keeps its last pose.
  _childMovements.clear();
  hasFinished = true;
}

CharacterStayOnFaceMovement::CharacterStayOnFaceMovement(BaseCharacterLocomotion* locomotion, NavFace* face)
    : _characterLocomotion(locomotion) {
  // SetFace comes first because Place needs the relative rotation it records. Placing here gives a
  // valid pose before the first Advance.
  SetFace(face);
  Place();
}

void CharacterStayOnFaceMovement::SetFace(NavFace* face) {
  _face = face;
  if (face == nullptr) return;
  const Quaternion character =
      _characterLocomotion != nullptr ? _characterLocomotion->transform()->rotation() : Quaternion::identity;
  // Place multiplies this by the face's rotation again. With the face at 30 degrees and the
  // character at 50 about the same axis it holds 20, so a face turned to 90 puts the character at
  // 110.
  _characterOrientationRelativeToFace = Quaternion::Inverse(face->worldRotation) * character;
  currentNavFaceType = face->navFaceType;
}

void CharacterStayOnFaceMovement::Place() {
  if (_face == nullptr) return;
  // Worked out afresh each time, so a change to the face's manual offset takes effect on the next
  // Advance.
  _positionOffset = _face->hasManualDepthOffset
                        ? CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(_face->manualDepthOffset)
                        : Vector3::zero;
  position = _face->worldPosition + _positionOffset;
  rotation = _face->worldRotation * _characterOrientationRelativeToFace;
}

float CharacterStayOnFaceMovement::Advance(float /*deltaTime*/) {
  Place();
  // Reports all time as used and never sets `hasFinished`, so in a sequence the movements behind
  // this one wait until the sequence is cleared.
  return 0.0f;
}

LinearWorldSpaceMovement::LinearWorldSpaceMovement(const Locator* from, const Locator* to, const Vector3& fromOffset,
                                                   const Vector3& toOffset, const Quaternion& originRotation,
                                                   const Quaternion& destinationRotation, float duration)
    : _fromLocation(from),
      _toLocation(to),
      _fromOffset(fromOffset),
      _toOffset(toOffset),
      _originRotation(originRotation),
      _destinationRotation(destinationRotation),
      _duration(duration) {
  // Sets the starting pose at once, so it can be read before the first Advance.
  position = (from != nullptr ? from->worldPosition : Vector3::zero) + fromOffset;
  rotation = originRotation;
}

float LinearWorldSpaceMovement::Advance(float deltaTime) {
  const Vector3 from = (_fromLocation != nullptr ? _fromLocation->worldPosition : Vector3::zero) + _fromOffset;
  const Vector3 to = (_toLocation != nullptr ? _toLocation->worldPosition : Vector3::zero) + _toOffset;
  _time += deltaTime;
  // Without a positive duration the move is over at once, and nothing is divided by it.
  const bool timed = _duration > 0.0f;
  // Left unclamped, because the part above 1 is the time to hand back.
  const float t = timed ? _time / _duration : 1.0f;
  if (timed && t < 1.0f) {
    position = Vector3::Lerp(from, to, t);
    rotation = Quaternion::Slerp(_originRotation, _destinationRotation, t);
    return 0.0f;
  }
  position = to;
  rotation = _destinationRotation;
  hasFinished = true;
  // With a duration of 1 and 0.8 already elapsed, a frame of 0.5 makes t 1.3 and returns 0.3 for
  // the next movement. An untimed move returns nothing, so a sequence goes on only in its next
  // Advance.
  return timed ? _duration * (t - 1.0f) : 0.0f;
}
