#pragma once

#include <span>

#include "core/services/Service.h"
#include "logic/checkpoints/TriggerRecording.h"
#include "logic/triggers/TriggerAction.h"

namespace GameLogic {
class BaseTrigger;
class TaskNode;
}

// The scene's save service: task nodes and triggers report to it whenever they start outside fast-forward,
// so the logic recorder can keep what a resume must replay.
class SaveService : public Service<SaveService> {
 public:
  virtual void PublishNode(GameLogic::TaskNode* node) { (void)node; }
  virtual void PublishTrigger(GameLogic::BaseTrigger* trigger, GameLogic::TriggerAction action) {
    (void)trigger;
    (void)action;
  }
  // Forces the recorded triggers in order, with their bookmarks in fast-forward when asked, and publishes
  // each again; clears the fast-forward flag. The logic recorder's replay; without one nothing is forced.
  virtual void FastForwardTriggerRecordings(std::span<const GameLogic::TriggerRecording> recordings,
                                            bool playTriggerBookmark) {
    (void)recordings;
    (void)playTriggerBookmark;
  }

  // Resets the player's progress, then removes every file directly in the persistent data folder
  // (subfolders stay). A file that cannot be removed is logged and the rest still go.
  static void DeleteAllPersistentData();
};
