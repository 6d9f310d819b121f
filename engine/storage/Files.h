#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file operations for saves and settings. None of them throws; failures are logged naming the
// path and reported by the return value.
class Files {
 public:
  // A file or folder is there.
  static bool Exists(const std::filesystem::path& path);
  // Reads the whole file into `out`, which is left as it was on failure.
  static bool ReadAllText(const std::filesystem::path& path, std::string& out);
  // Writes a temporary file beside the target, flushes it to disk and renames it over the target, so
  // the target holds either the old text or the new, never a torn mix. On failure the temporary file
  // is removed and the old file is untouched. The folder must exist.
  static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
  // True when a file was removed; a missing file is not an error.
  static bool Delete(const std::filesystem::path& path);
  // The regular files directly in `folder`, sorted by name; empty when the folder is missing.
  static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateDirectory(const std::filesystem::path& path);
  // Moves a file that could not be read out of the way, to path + ".corrupt" or, when that is taken,
  // ".corrupt.1", ".corrupt.2", ... so no earlier copy is replaced. Returns the new path, or an empty
  // path when it could not be moved.
  static std::filesystem::path SetAsideCorrupt(const std::filesystem::path& path);
};

}  // namespace engine
