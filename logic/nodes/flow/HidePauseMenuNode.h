#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Hides the whole pause menu of the scene.
class HidePauseMenuNode : public TaskNode {
 public:
  static constexpr const char* INFO_TITLE = "Hide Pause Menu";

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return INFO_TITLE; }
};

}  // namespace GameLogic
