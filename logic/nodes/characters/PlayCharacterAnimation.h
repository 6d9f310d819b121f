#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AICharacter.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Plays a clip on a character through its own animation routine, optionally teleporting it when the clip
// ends; waits for the clip unless told not to (and never while fast-forwarding).
class PlayCharacterAnimation : public TaskNode {
 public:
  Ref<AICharacter> targetCharacter;  // must be set
  CharacterClip clip;                // must be set
  bool waitForComplete = true;
  bool teleportAfterAnimation = false;
  Ref<Transform> teleportLocation;
  // Should the character automatically go to idle state when the animation finishes?
  bool moveToIdleOnCompletion = true;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;

  Routine WaitForAnimToComplete();
  Routine PlayAnimation();
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(PlayCharacterAnimation, (),
                      (targetCharacter, clip, waitForComplete, teleportAfterAnimation, teleportLocation,
                       moveToIdleOnCompletion))
}  // namespace GameLogic
