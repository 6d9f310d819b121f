#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AICharacter.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Ends the character animator's current state, so the next state starts afresh.
class KillCharacterAnimation : public TaskNode {
 public:
  Ref<AICharacter> targetCharacter;  // must be set

  void OnExecute() override;
  // A replay leaves the animator alone.
  void FastForwardExecute() override { Finish(); }
  std::string info() const override { return "Stop Character Animation"; }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(KillCharacterAnimation, (), (targetCharacter))
}  // namespace GameLogic
