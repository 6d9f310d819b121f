#pragma once

#include "core/Prelude.h"
#include "frontend/mandala/MandalaInputHistory.h"

// The mandala-drawing component; owns the process-wide dictionary of saved drawings.
class MandalaController : public Component {
 public:
  static inline MandalaDictionary savedMandalas;

  // Replaces the file atomically; a failed write is logged and returns false, memory is kept. A file that
  // could not be read at load is read first and the drawings saved since are laid over it; while it still
  // cannot be read nothing is written.
  static bool SaveMandalasToDisk();
  // Empties the dictionary, then applies the file when there is one, keeping the drawings that fit (a
  // file that only partly fits is copied aside first). A file that does not parse is set aside; one that
  // cannot be read is left alone.
  static void LoadMandalasFromDisk();
};
