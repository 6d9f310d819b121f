#pragma once

// Flags that carry intent across the whole run and that every subsystem reads. They live on the ground
// floor so that reading one never pulls in the component that sets it; the start-up component still
// names them for its callers (`GameStart::FASTFORWARD`).
struct RunFlags {
  // Set while scripts are replayed to resume a level and while sequences apply at once: everything
  // time-based goes straight to its end state.
  static inline bool FASTFORWARD = false;
};
