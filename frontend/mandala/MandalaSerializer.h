#pragma once

#include <string>
#include <string_view>

#include "frontend/mandala/MandalaInputHistory.h"

// The file of every saved drawing, {"_keys":[level names],"_values":[strokes]}, and its text, which the
// cloud profile carries too.
class MandalaSerializer {
 public:
  static constexpr const char* MANDALA_SAVE_FILE = "mandala_history.json";
  // Outer follow radius the strokes of the old file form are normalised by: the drawing's default.
  static constexpr float OLD_FORM_FOLLOW_DISTANCE = 6.0f;

  // The persistent data folder joined with the file's name.
  static std::string GetSavePath();
  // Replaces the whole file atomically. A file that could not be read at load is read first and the
  // drawings of `allMandalas` are laid over it; while it still cannot be read nothing is written. False,
  // logged, when nothing was written; memory is kept either way.
  static bool SaveAllMandalas(MandalaDictionary& allMandalas);
  // Empties the dictionary, then fills it from the file when there is one, keeping the drawings that fit
  // (a file that only partly fits is copied aside first). A file that does not parse is set aside and
  // logged; one that cannot be read is left alone.
  static void LoadAllMandalas(MandalaDictionary& allMandalas);

  static std::string ToText(const MandalaDictionary& allMandalas);
  enum class Read { Whole, Partly, None };
  // Fills `out` (emptied first) from the text. Strokes stored the old way, as bare x-y points, are read
  // as samples with their lengths and polar values worked out. What does not fit is logged, naming
  // `source`, and left out.
  static Read FromText(std::string_view text, const std::string& source, MandalaDictionary& out);
};
