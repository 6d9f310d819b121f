#pragma once

#include <boost/describe.hpp>
#include <string>

#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIMotherCharacter.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Sets how the child measures its distance to the parent.
class SwitchChildFollowMechanism : public TaskNode {
 public:
  Ref<GameObject> childCharacter;  // must hold the child, or have it below
  AIChildFollowParentBehaviourNew::FollowType childFollowMechanism =
      AIChildFollowParentBehaviourNew::FollowType::Manhattan;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
};

// Hands the scene's child to the player: a plain tap-driven walker takes its place on the same locomotion.
class ControlChild : public TaskNode {
 public:
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
};

// Shows or hides the mother's hat.
class MotherEnableHatMode : public TaskNode {
 public:
  Ref<AIMotherCharacter> targetCharacter;  // must be set
  bool enable = true;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return enable ? "Enable Mum Hat" : "Disable Mum Hat"; }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(SwitchChildFollowMechanism, (), (childCharacter, childFollowMechanism))
BOOST_DESCRIBE_STRUCT(ControlChild, (), ())
BOOST_DESCRIBE_STRUCT(MotherEnableHatMode, (), (targetCharacter, enable))
}  // namespace GameLogic
