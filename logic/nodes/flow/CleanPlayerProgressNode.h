#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Deletes every save of the player and starts the game again from the splash scene.
class CleanPlayerProgressNode : public TaskNode {
 public:
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Clean Player Progress"; }
  std::string icon() const override { return "\uF292"; }
};

}  // namespace GameLogic
