#pragma once

#include "core/Prelude.h"

class BaseCharacterLocomotion;

// The few operations both locomotion kinds have but their base does not declare.
namespace LocomotionKinds {

// Steps of the queued path not yet finished; 0 for a locomotion of neither kind.
int PathStepsRemaining(const BaseCharacterLocomotion* locomotion);
// Turns a standing character; false when the locomotion is of neither kind.
bool SetFaceDirection(BaseCharacterLocomotion* locomotion, const Vector3& worldDirection);
bool IsStepPath(const BaseCharacterLocomotion* locomotion);
bool IsSimple(const BaseCharacterLocomotion* locomotion);

}  // namespace LocomotionKinds
