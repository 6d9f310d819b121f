#pragma once

#include <string>

class MandalaSerializer {
 public:
  static constexpr const char* MANDALA_SAVE_FILE = "mandala_history.json";
  // The persistent data folder joined with the file's name.
  static std::string GetSavePath();
};
