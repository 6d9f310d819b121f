#pragma once

#include "core/Prelude.h"
#include "frontend/mandala/MandalaInputHistory.h"

// The mandala-drawing component; owns the process-wide dictionary of saved drawings.
class MandalaController : public Component {
 public:
  static inline MandalaDictionary savedMandalas;

  // Replaces the file atomically; a failed write is logged and returns false, memory is kept.
  static bool SaveMandalasToDisk();
  // Empties the dictionary, then applies the file when there is one. A file that cannot be read is logged
  // and set aside, so the next save cannot overwrite the player's drawings.
  static void LoadMandalasFromDisk();
};
