/*
 * Turns a character standing on flat ground toward its look target, once per step while active.
 * StepFrame goes through the virtual UpdateFacingDirection, so the child variant puts its follow
 * check there and then hands over to the base. Switching the behaviour off makes its steps do
 * nothing but leaves its status alone.
 */
#include "characters/ai/AIFaceCharacterBehaviour.h"

#include "characters/ai/AIChildCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/util/MathUtil.h"

AIFaceCharacterBehaviour::AIFaceCharacterBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion,
                                                   Transform* lookTarget)
    : AIBehaviour(character, Status::Running), characterLookTarget(lookTarget), _charLoco(locomotion) {}

void AIFaceCharacterBehaviour::StepFrame() {
  if (_isActive) UpdateFacingDirection();
}

void AIFaceCharacterBehaviour::UpdateFacingDirection() {
  const Transform* target = characterLookTarget.get();
  BaseCharacterLocomotion* locomotion = _charLoco.get();
  if (target == nullptr || locomotion == nullptr) return;
  if (character() != nullptr && target == character()->transform()) return;
  const NavFace* face = locomotion->currentFace();
  if (face == nullptr || face->navFaceType != NavFace::NavFaceType::Flat) return;
  auto* stepPath = dynamic_cast<SubtractedCharacterLocomotion*>(locomotion);
  if (stepPath == nullptr) return;
  Vector3 xStep, zStep;
  // The offset is split over the two ground axes passed in, and only the direction of their sum is
  // used. Steps of (3, 0, 0) and (0, 0, 4), for example, give (0.6, 0, 0.8).
  MathUtil::GetImpossibleManhattanVectors(target->position() - locomotion->currentStep().GetCurrentWorldPosition(),
                                          Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), xStep, zStep);
  stepPath->SetFaceDirection((xStep + zStep).normalized());
}

AIFaceChildBehaviour::AIFaceChildBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion,
                                           AIChildCharacter* child)
    : AIFaceCharacterBehaviour(character, locomotion, child != nullptr ? child->transform() : nullptr),
      childCharacter(child) {}

// The follow status is read on every call, so the turning resumes by itself once the child stops
// following.
void AIFaceChildBehaviour::UpdateFacingDirection() {
  const AIChildCharacter* child = childCharacter.get();
  if (child == nullptr || child->childFollowStatusNew() == AIChildCharacter::FollowStatus::Following) return;
  AIFaceCharacterBehaviour::UpdateFacingDirection();
}
