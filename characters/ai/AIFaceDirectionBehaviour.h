/*
 * Declares a behaviour that turns its character on each step, taking the direction from one of two
 * stored sources.
 */
#pragma once

#include "characters/ai/AIBehaviour.h"
#include "core/Prelude.h"

class BaseCharacterLocomotion;

// Keeps a standing character turned along a direction or toward a transform.
class AIFaceDirectionBehaviour : public AIBehaviour {
 public:
  enum class FaceType { Direction = 0, Transform = 1 };

  AIFaceDirectionBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion)
      : AIBehaviour(character), _charLoco(locomotion) {}

  void StepFrame() override { UpdateFacingDirection(); }
  virtual void UpdateFacingDirection();

  // Starting and stopping change the status only: the chosen direction or transform is kept and
  // used again on the next start.
  void StartRunning() { SetStatus(Status::Running); }
  void StopRunning() { SetStatus(Status::Finished); }
  void SetTransform(Transform* target);
  void SetDirection(const Vector3& direction);

  FaceType faceType() const { return _faceType; }
  Vector3 faceDirection() const { return _faceDirection; }

 private:
  // Selects which of the two fields below is read; the other may hold an older value.
  FaceType _faceType = FaceType::Direction;
  Vector3 _faceDirection;
  Ref<Transform> _faceTransform;
  Ref<BaseCharacterLocomotion> _charLoco;
};
