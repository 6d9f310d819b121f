#pragma once

#include <filesystem>

namespace engine {

// Where this run keeps its files. Resolved on first use from, in order: SetDataRoot (the program's
// --data-dir), $BRISEL_DATA_DIR, $HOME/.local/share/brisel, and ./brisel-data when there is no home.
//   <root>/persistent/     the persistent data folder
//   <root>/cache/          the temporary cache folder
//   <root>/settings.json   the key-value settings, outside persistent/ so clearing saves keeps them
class DataRoot {
 public:
  static std::filesystem::path Path();
  // Tests and the program pick the root; an empty path goes back to the environment's choice.
  // The loaded settings belong to the old root and are dropped (unsaved changes with them).
  static void SetDataRoot(const std::filesystem::path& root);
  // Applies "--data-dir PATH" or "--data-dir=PATH" when present; true if it was.
  static bool ApplyCommandLine(int argc, const char* const* argv);

  // Both folders are created when asked for.
  static std::filesystem::path persistentDataPath();
  static std::filesystem::path temporaryCachePath();
  static std::filesystem::path settingsFilePath();
};

}  // namespace engine
