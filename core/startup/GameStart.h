#pragma once

// The start component and the process-wide flags it owns.
class GameStart {
 public:
  // Set while scripts are replayed to resume a level and while sequences apply at once: everything
  // time-based goes straight to its end state.
  static inline bool FASTFORWARD = false;
};
