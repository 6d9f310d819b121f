#pragma once

#include "characters/ai/AIWalkToDestinationBehaviour.h"
#include "characters/ai/CharacterClip.h"

class AIChildCharacter;
class AIWalkerCharacter;

// The mother's walk-to: she does not step into a door while her child is not following her, but stops,
// waves to it and gives the player's input back once the wave is done.
class AIMotherWalkToDestinationBehaviour : public AIWalkToDestinationBehaviour {
 public:
  Ref<AIChildCharacter> childCharacter;
  Ref<AIWalkerCharacter> myCharacter;
  CharacterClip waveClip;
  bool enterDoorsWithoutChild = false;

  AIMotherWalkToDestinationBehaviour(AIWalkerCharacter* mother, BaseCharacterLocomotion* locomotion,
                                     AIChildCharacter* child, const CharacterClip& wave, bool withoutChild);

  void SetDestination(NavFace* face) override;
  void StepFrame() override;
  void SetEnterDoorWithoutChild(bool enter) { enterDoorsWithoutChild = enter; }

 private:
  // Not allowed in, not already waving, and the child not following.
  bool MustWave() const;
  void Wave();
};
