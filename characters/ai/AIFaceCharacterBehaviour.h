#pragma once

#include "characters/ai/AIBehaviour.h"
#include "core/Prelude.h"

class AIChildCharacter;
class BaseCharacterLocomotion;

// Turns a standing character toward a look target seen through the camera. Running from construction and
// never finished: the idle fallback of the mother and the storyteller.
class AIFaceCharacterBehaviour : public AIBehaviour {
 public:
  Ref<Transform> characterLookTarget;

  AIFaceCharacterBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion, Transform* lookTarget);

  void StepFrame() override;
  virtual void UpdateFacingDirection();
  void SetActive(bool active) { _isActive = active; }
  bool isActive() const { return _isActive; }

 protected:
  Ref<BaseCharacterLocomotion> _charLoco;

 private:
  bool _isActive = true;
};

// The mother's: faces her child while it is not following her.
class AIFaceChildBehaviour : public AIFaceCharacterBehaviour {
 public:
  Ref<AIChildCharacter> childCharacter;

  AIFaceChildBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion, AIChildCharacter* child);

  void UpdateFacingDirection() override;
};
