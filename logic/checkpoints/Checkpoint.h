#pragma once

#include <map>
#include <string>

#include "logic/checkpoints/CheckpointNode.h"

namespace GameLogic {

// The logic recorder's record of one checkpoint: the triggers that must act before it is reached.
// `hasBeenReached` and `hasBeenSaved` only ever go from false to true.
struct Checkpoint {
  Ref<CheckpointNode> checkpointNode;
  std::map<std::string, bool> triggerIds;  // trigger static id -> whether it has acted
  bool hasBeenReached = false;
  bool hasBeenSaved = false;

  // Reached exactly when every listed trigger has acted.
  void UpdateHasBeenReached();
};

}  // namespace GameLogic
