#pragma once

#include <span>

#include "logic/checkpoints/NodeRecording.h"
#include "logic/checkpoints/TriggerRecording.h"

namespace GameLogic {

// The replay of recorded scripts that resumes a level. Each operation sets the fast-forward flag and, but for
// the two that start the development replay, clears it again before it returns.
class LogicPlayer {
 public:
  // Forces each recorded trigger in order (with its bookmark played in fast-forward when asked, else only
  // its flags) and publishes it again; then brings every floor plate's looks and sound in line.
  static void FastForwardTriggerRecordings(std::span<const TriggerRecording> recordings, bool playTriggerBookmark);
  // Re-poses the chunks and refreshes navigation, then plays each recorded node alone in fast-forward and
  // publishes it again. A node that is not found ends the replay there.
  static void FastForwardNodeRecordings(std::span<const NodeRecording> recordings);
  // Play every start, respectively post-title, node of the scene in fast-forward and leave the flag set.
  static void FastForwardGameStartNodes();
  static void FastForwardPostTitleNodes();
};

}  // namespace GameLogic
