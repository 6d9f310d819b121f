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
  enum class ReadResult { Read, Missing, Unreadable };
  // The same, telling a file that is not there (Missing, not logged) from one that is there but could
  // not be read whole (Unreadable: a disk error, too many open files, no permission; logged).
  static ReadResult TryReadAllText(const std::filesystem::path& path, std::string& out);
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
  // Writes `original` (the file's bytes as read) beside it under the first free .corrupt name and leaves
  // the file itself in place: what fitted is kept from it, and this copy keeps the rest. Returns the copy's
  // path, or an empty path when it could not be written.
  static std::filesystem::path CopyAsideCorrupt(const std::filesystem::path& path, std::string_view original);
  // Removes temporary files of interrupted writes (WriteAllText's own naming) from `folder`, except those
  // of a process that is still running. Returns how many were removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
