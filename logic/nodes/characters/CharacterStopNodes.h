#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AICharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Drops the steps of a walk that have not begun, and with waitForFinish runs until the step in progress
// ends and the character stands still (never waiting while fast-forwarding).
class CharacterStopBase : public TaskNode {
 public:
  bool waitForFinish = true;

  void OnExecute() override;
  void FastForwardExecute() override;

  Routine StartCharacterStop();

 protected:
  virtual BaseCharacterLocomotion* StoppedLocomotion() const = 0;
  // The object named in the label; none when unset.
  virtual const Component* StoppedCharacter() const = 0;
  std::string StopLabel() const;

 private:
  // False, with the node in Error, when there is nothing to stop.
  bool DropPendingSteps();
};

// Stops an AI character through its locomotion.
class AICharacterStopNode : public CharacterStopBase {
 public:
  Ref<AICharacter> character;  // must be set

  std::string info() const override { return StopLabel(); }

 protected:
  BaseCharacterLocomotion* StoppedLocomotion() const override;
  const Component* StoppedCharacter() const override { return character.get(); }
};

// Stops a step-path locomotion given directly.
class CharacterStopNode : public CharacterStopBase {
 public:
  Ref<SubtractedCharacterLocomotion> character;  // must be set

  std::string info() const override { return StopLabel(); }

 protected:
  BaseCharacterLocomotion* StoppedLocomotion() const override { return character.get(); }
  const Component* StoppedCharacter() const override { return character.get(); }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CharacterStopBase, (), (waitForFinish))
BOOST_DESCRIBE_STRUCT(AICharacterStopNode, (), (character))
BOOST_DESCRIBE_STRUCT(CharacterStopNode, (), (character))
}  // namespace GameLogic
