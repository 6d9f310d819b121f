#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/ai/CharacterClip.h"
#include "core/Prelude.h"
#include "movers/gears/AnimatorGearDriver.h"
#include "movers/mover/Mover.h"

// Couples a mover to the walker's scrubbed clip while a plinth is built: the mover's travel drives the clip's
// time through an animator gear that this component adds to its own object.
class PlinthCharBuildAnimator : public Component {
 public:
  Ref<AIWalkerCharacter> walkerCharacter;  // the scene's first walker when not authored
  Ref<Animator> characterAnimator;         // the first animator under the walker when not authored
  Ref<Mover> buildMover;
  Ref<Mover> explodeMover;
  CharacterClip lowerPlinthAnimation;
  CharacterClip raisePlinthAnimation;
  CharacterClip kneelAnimation;  // not used

  void Start() override;

  void StartGearedAnimation();
  void StartExplode();
  void SwitchGearingAnimation();
  void PlinthBuild();
  void Kneel();

  AnimatorGearDriver* gearDriver() const { return _gearDriver.get(); }

 private:
  void StartGearing(Mover* input, const CharacterClip& clip);

  Ref<AnimatorGearDriver> _gearDriver;
};

BOOST_DESCRIBE_STRUCT(PlinthCharBuildAnimator, (),
                      (walkerCharacter, characterAnimator, buildMover, explodeMover, lowerPlinthAnimation,
                       raisePlinthAnimation, kneelAnimation))
