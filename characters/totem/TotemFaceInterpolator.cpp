/*
 * Turns elapsed time into a totem's base position, up direction, orientation and depth push for
 * one move between two faces. TravelFromTo resets the shared state and stores the entry rotation
 * relative to the origin side; Advance then moves the clock and recomputes position and push.
 * GetTotemsOrientation rebuilds the rotation from the faces as they stand at the call. It also
 * performs the swap to the destination side, so it has to be called after Advance has passed
 * halfway for the destination face to be disabled.
 */
#include "characters/totem/TotemFaceInterpolator.h"

#include <algorithm>
#include <cmath>

#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/totem/TotemCharacter.h"
#include "core/util/MathUtil.h"
#include "presentation/camera/CameraUtil.h"
#include "world/nav/NavEdge.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFace.h"

namespace {

Vector3 UpOf(const NavFace* face) { return face->worldRotation * Vector3::up; }

}  // namespace

void TotemFaceInterpolator::TravelFromTo(NavFace* originFace, NavEdge* originEdge, NavFace* destinationFace,
                                         NavEdge* destinationEdge, float duration, const Quaternion& rotation) {
  _elapsedTime = 0.0f;
  _progress = 0.0f;
  _originFace = originFace;
  _originEdge = originEdge;
  _destinationFace = destinationFace;
  _destinationEdge = destinationEdge;
  _duration = duration;
  needsTransitionToDestination = true;
  if (originFace != nullptr) originFace->enable = true;
  _orientCurrentFace = originFace;
  _orientCurrentEdge = originEdge;
  _orientOnDestination = false;
  _depthOffset = Vector3::zero;
  // Zeroed because _wasMovingLastFrame survives from the move before: a move of zero duration
  // never counts as moving, and its first update would otherwise apply the old move's push.
  _previousMovingDepthOffset = 0.0f;
  // Comes after the _orient fields are set, because ReferenceRotation reads them; cached earlier,
  // the rotation would be measured against the previous move's face.
  CacheTotemsOrientationToCurrentFace(rotation);
}

float TotemFaceInterpolator::Advance(float timeDelta) {
  _elapsedTime += timeDelta;
  // A duration of zero or less counts as complete at once, which also avoids the division.
  // _elapsedTime itself is not clamped, so the overshoot can be returned: 0.25 s into a 0.2 s move
  // gives progress 1 and 0.05 s left over.
  _progress = _duration > 0.0f ? std::clamp(_elapsedTime / _duration, 0.0f, 1.0f) : 1.0f;
  if (_originFace != nullptr && _destinationFace != nullptr) {
    _faceUp = Vector3::Lerp(UpOf(_originFace), UpOf(_destinationFace), _progress);
    // Each half of the progress covers one whole leg: 0.25 is halfway from the origin centre to
    // its edge, 0.75 halfway from the destination edge to its centre. Without an edge that leg
    // shrinks to the face's centre and the base stands still for that half.
    if (_progress <= 0.5f) {
      const Vector3 to = _originEdge != nullptr ? _originEdge->worldPosition : _originFace->worldPosition;
      _position = Vector3::Lerp(_originFace->worldPosition, to, 2.0f * _progress);
    } else {
      const Vector3 from = _destinationEdge != nullptr ? _destinationEdge->worldPosition : _destinationFace->worldPosition;
      _position = Vector3::Lerp(from, _destinationFace->worldPosition, 2.0f * (_progress - 0.5f));
    }
  }
  UpdateDepthOffset();
  return _elapsedTime > _duration ? _elapsedTime - _duration : 0.0f;
}

// The frame looks along the direction of travel, from centre to edge on the origin and from edge
// to centre on the destination, with the face's up as its up.
Quaternion TotemFaceInterpolator::ReferenceRotation() const {
  const NavFace* face = _orientCurrentFace;
  if (face == nullptr) return Quaternion::identity;
  const Vector3 edge = _orientCurrentEdge != nullptr ? _orientCurrentEdge->worldPosition : face->worldPosition;
  const Vector3 look = _orientOnDestination ? face->worldPosition - edge : edge - face->worldPosition;
  // With no edge, or an edge at the centre, there is no direction to look along, so the face's own
  // rotation stands in.
  if (look.sqrMagnitude() < 1e-12f) return face->worldRotation;
  return Quaternion::LookRotation(look, UpOf(face));
}

// Stores the rotation as seen from the reference frame, so that multiplying by the frame gives it
// back and a face that turns takes the totem along. About one axis: frame at 90 degrees and totem
// at 120 stores 30; once the frame is at 100 the totem is at 130.
void TotemFaceInterpolator::CacheTotemsOrientationToCurrentFace(const Quaternion& rotation) {
  _totemsEntryOrientationRelativeToCurrentFace = Quaternion::Inverse(ReferenceRotation()) * rotation;
}

Quaternion TotemFaceInterpolator::GetTotemsOrientation() {
  if (needsTransitionToDestination && overHalfWay() && _destinationFace != nullptr) {
    needsTransitionToDestination = false;
    // Read through the origin frame, so it must come before the _orient fields change below.
    Quaternion rotation = ReferenceRotation() * _totemsEntryOrientationRelativeToCurrentFace;
    _destinationFace->enable = false;  // the totem covers it now
    if (_originFace != nullptr) {
      const Vector3 originEdge = _originEdge != nullptr ? _originEdge->worldPosition : _originFace->worldPosition;
      const Vector3 destinationEdge =
          _destinationEdge != nullptr ? _destinationEdge->worldPosition : _destinationFace->worldPosition;
      // The turn between the faces' ups, then what is left of the turn between the directions of travel once
      // that is done; over a corner the two turns are one and the same and must not be counted twice.
      const Quaternion over = Quaternion::FromToRotation(UpOf(_originFace), UpOf(_destinationFace));
      // Between faces with the same up, `over` is no turn and a path that bends by 90 degrees lies
      // wholly in `across`. Over an outer corner from up +y to up +x, `over` already carries
      // travel along +x onto -y, the way down the second face, and `across` is no turn.
      const Quaternion across = Quaternion::FromToRotation(over * (originEdge - _originFace->worldPosition).normalized(),
                                                           (_destinationFace->worldPosition - destinationEdge).normalized());
      rotation = across * over * rotation;
    }
    _orientCurrentFace = _destinationFace;
    _orientCurrentEdge = _destinationEdge;
    _orientOnDestination = true;
    // Expressed in the destination frame, the turned rotation comes out unchanged from the return
    // below and follows the destination face from then on.
    CacheTotemsOrientationToCurrentFace(rotation);
  }
  return ReferenceRotation() * _totemsEntryOrientationRelativeToCurrentFace;
}

void TotemFaceInterpolator::UpdateDepthOffset() {
  using Util = CharacterLocomotionUtil;
  Transform* cameraTransform = CameraUtil::GetCameraTransform();
  const Vector3 forward = cameraTransform != nullptr ? cameraTransform->forward() : Vector3::forward;
  // For a push toward the camera the magnitude undoes it: pushed by 1.73, an own edge sees a level
  // edge that is 2 nearer than its unpushed place at -0.27, and taking off 1.73 gives -2 again.
  // Without this the push would feed back into itself.
  const float carried = _depthOffset.magnitude();
  const NavFace* current = currentFace();
  float offset = current != nullptr && current->hasManualDepthOffset ? current->manualDepthOffset : 0.0f;
  if (_totem != nullptr) {
    const auto& adjacent = _totem->adjacentNavEdges();
    for (const NavEdge* level : adjacent) {
      if (level == nullptr) continue;
      for (const Ref<NavEdgeHolder>& holder : _totem->navEdges) {
        const NavEdge* own = holder.get() != nullptr ? holder->navEdge() : nullptr;
        if (own == nullptr) continue;
        // The limit is on the squared distance, so edges match within about 0.003 units. The first
        // own edge that matches settles this level edge.
        if (MathUtil::DistanceSquaredCameraFlattened(level->cameraSpacePosition, own->cameraSpacePosition) >= 0.00001f)
          continue;
        // The totem's own edges carry its current push, which `carried` takes out again.
        offset = std::min(offset, Vector3::Dot(forward, level->worldPosition - own->worldPosition) - carried);
        break;
      }
    }
  }
  // During a move the push must satisfy both faces, so the smaller offset wins and is remembered.
  // The first update after the end still applies that value, because _wasMovingLastFrame is
  // overwritten only below; the next one drops it.
  const bool moving = !hasFinished();
  if (moving && current != nullptr && _originFace != nullptr && _destinationFace != nullptr) {
    const float fromOrigin =
        Util::CalculateDepthOffsetFromFaceAToB(current, _originFace) + Util::CalculateDepthOffsetOfFace(_originFace, true, nullptr);
    const float fromDestination = Util::CalculateDepthOffsetFromFaceAToB(current, _destinationFace) +
                                  Util::CalculateDepthOffsetOfFace(_destinationFace, true, nullptr);
    _previousMovingDepthOffset = std::min(fromOrigin, fromDestination);
    offset = std::min(offset, _previousMovingDepthOffset);
  } else if (!moving && _wasMovingLastFrame) {
    offset = std::min(offset, _previousMovingDepthOffset);
  }
  _wasMovingLastFrame = moving;
  // Whole steps only: pushed by whole steps a block stays on the block grid on screen.
  const float steps = std::nearbyint(offset / kDepthStep);
  _depthOffset = forward * (steps * kDepthStep);
}
