/*
 * Turns a standing character toward a fixed direction or a transform, whichever was set last. The
 * setters only store the choice; the turn itself is made on the next step.
 */
#include "characters/ai/AIFaceDirectionBehaviour.h"

#include "characters/locomotion/SubtractedCharacterLocomotion.h"

void AIFaceDirectionBehaviour::SetTransform(Transform* target) {
  _faceType = FaceType::Transform;
  _faceTransform = target;
}

void AIFaceDirectionBehaviour::SetDirection(const Vector3& direction) {
  _faceType = FaceType::Direction;
  _faceDirection = direction;
}

void AIFaceDirectionBehaviour::UpdateFacingDirection() {
  auto* locomotion = dynamic_cast<SubtractedCharacterLocomotion*>(_charLoco.get());
  if (locomotion == nullptr) return;
  const NavFace* standing = locomotion->currentFace();
  // Only a known face that is not flat blocks the turn; with no face it goes ahead.
  if (standing != nullptr && standing->navFaceType != NavFace::NavFaceType::Flat) return;
  if (_faceType == FaceType::Direction) {
    locomotion->SetFaceDirection(_faceDirection);
    return;
  }
  // The position is read on each step, so a moving target is followed.
  if (const Transform* target = _faceTransform.get())
    locomotion->SetFaceDirection(target->position() - locomotion->transform()->position());
}
