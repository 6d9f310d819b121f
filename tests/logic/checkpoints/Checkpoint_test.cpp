/*
 * Checks that a checkpoint counts as reached once all its trigger flags are true, and that this is
 * final.
 */
#include "logic/checkpoints/Checkpoint.h"

#include <gtest/gtest.h>

namespace {

using GameLogic::Checkpoint;

TEST(CheckpointRecordTest, IsReachedOnlyOnceEveryTriggerHasActedAndStaysReached) {
  Checkpoint checkpoint;
  checkpoint.triggerIds = {{"lever", false}, {"bridge", false}};
  checkpoint.UpdateHasBeenReached();
  EXPECT_FALSE(checkpoint.hasBeenReached);

  checkpoint.triggerIds["lever"] = true;
  checkpoint.UpdateHasBeenReached();
  EXPECT_FALSE(checkpoint.hasBeenReached);

  checkpoint.triggerIds["bridge"] = true;
  checkpoint.UpdateHasBeenReached();
  EXPECT_TRUE(checkpoint.hasBeenReached);

  // Taking a flag back does not undo the reached state; another update leaves it set.
  checkpoint.triggerIds["lever"] = false;
  checkpoint.UpdateHasBeenReached();
  EXPECT_TRUE(checkpoint.hasBeenReached);
  EXPECT_FALSE(checkpoint.hasBeenSaved);
}

}  // namespace
