// Teleports of the step-path locomotion. None of them changes the movement state.
#include "characters/locomotion/SubtractedCharacterLocomotion.h"

void SubtractedCharacterLocomotion::Teleport(NavFace* destination, const Quaternion& orientation) {
  // Returns before the path is cleared, so a teleport to nowhere leaves the walk and the pose as
  // they were.
  if (destination == nullptr) return;
  TeleportFromEdge(destination, destination->GetEdgeClosestToDirection(orientation * Vector3::forward));
}

void SubtractedCharacterLocomotion::Teleport(NavFace* destination, Transform* facingDir) {
  if (destination == nullptr) return;
  NavEdge* startEdge = nullptr;
  // Without a transform to take a direction from, the first edge serves; a face with no edges
  // passes null on, which TeleportFromEdge handles.
  if (facingDir != nullptr)
    startEdge = destination->GetEdgeClosestToDirection(facingDir->forward());
  else if (destination->edges.Length() > 0)
    startEdge = destination->edges[0];
  TeleportFromEdge(destination, startEdge);
}

// Makes the current step one that starts and ends on the destination face, then sets pose, facing
// and idle state to match. The path is cleared first so that no queued step from the old place
// follows.
void SubtractedCharacterLocomotion::TeleportFromEdge(NavFace* destination, NavEdge* startEdge) {
  ClearPath();
  if (startEdge == nullptr) {
    // A face without edges gives no direction: stand at its centre as turned now.
    _currentStep.SetStep(destination, nullptr, destination, nullptr, 0.0f, 0.5f);
    transform()->SetPosition(destination->worldPosition);
    _faceDirection = transform()->rotation() * Vector3::forward;
    PlayIdleStateFor(*destination);
    return;
  }
  // Points from the start edge through the centre, so the end edge is looked up on the far side.
  // With the centre at x = 0 and the start edge at x = 1, forward is -x.
  const Vector3 forward = (destination->worldPosition - startEdge->worldPosition).normalized();
  NavEdge* endEdge = destination->GetEdgeClosestToDirection(forward);
  // The step must be set before the rotation is worked out, because that reads `_currentStep`.
  _currentStep.SetStep(destination, startEdge, destination, endEdge, 0.0f, 0.5f);
  // When both lookups give the same edge, as on a face with a single edge, the step spans nothing
  // to take a direction from, so the character faces from the edge toward the centre.
  const Quaternion rotation = startEdge == endEdge
                                  ? Quaternion::LookRotation(forward, destination->worldRotation * Vector3::up)
                                  : GetCharacterRotationForStep(_currentStep);
  transform()->SetPositionAndRotation(destination->worldPosition, rotation);
  // AfterUpdates turns on from `_faceDirection`; without this it would sweep round from the
  // direction held before the teleport.
  _faceDirection = rotation * Vector3::forward;
  PlayIdleStateFor(*destination);
}

void SubtractedCharacterLocomotion::TeleportToEdge(NavFace* destination, NavEdge* destinationEdge,
                                                   Transform* facingDir) {
  (void)facingDir;
  if (destination == nullptr) return;
  ClearPath();
  _currentStep.SetStepToNavEdge(destination, destinationEdge, destination, destinationEdge, 0.0f, 0.5f,
                                LocoStep::LocoStepType::StartAtEdge);
  // The position is read back from the step just set, so it has to follow SetStepToNavEdge.
  transform()->SetPositionAndRotation(_currentStep.GetCurrentWorldPosition(),
                                      GetCharacterRotationForStep(_currentStep));
}

// Plays the state by name instead of going through the step parameters, so the controller needs
// states with these names. Ladders and stairs use their upward idle whichever way the character
// faces.
void SubtractedCharacterLocomotion::PlayIdleStateFor(const NavFace& face) {
  Animator* animator = characterAnimator.get();
  if (animator == nullptr) return;
  switch (face.navFaceType) {
    case NavFace::NavFaceType::Ladder:
      animator->Play("LadderUpIdle");
      break;
    case NavFace::NavFaceType::Stairs:
      animator->Play("StairsUpIdle");
      break;
    case NavFace::NavFaceType::Flat:
      animator->Play("Idle");
      break;
  }
}
