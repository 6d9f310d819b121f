#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Asks the next loading screen to sign in before it fetches the cloud saves.
class SocialSignIn : public TaskNode {
 public:
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Social Sign In"; }
};

}  // namespace GameLogic
