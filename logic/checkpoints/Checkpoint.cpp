/*
 * Marks a checkpoint reached unless some listed trigger has still to act.
 */
#include "logic/checkpoints/Checkpoint.h"

namespace GameLogic {

void Checkpoint::UpdateHasBeenReached() {
  for (const auto& [id, acted] : triggerIds)
    if (!acted) return;
  hasBeenReached = true;
}

}  // namespace GameLogic
