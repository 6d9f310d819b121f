#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One file the game saves whole, read and written by the rules that keep what the player saved:
// - a file that is not there reads as nothing, and the caller keeps its fresh data;
// - a file that is there but cannot be read (a disk error, too many open files, no permission) is left
//   alone and logged, and no Save writes over it until a read succeeds: each Save tries again first;
// - a file read whole that does not parse, or is not the record's shape, is set aside (renamed .corrupt)
//   and reads as nothing;
// - a file that parses but only partly fits keeps what fits, and its bytes as read are copied aside
//   (.corrupt) before anything is written over it.
class SavedFile {
 public:
  // What applying a file's text gave.
  enum class Fit {
    Whole,   // everything applied
    Partly,  // what fits applied; the rest was refused (the applier logs it)
    None,    // nothing applied: not JSON, or not the record's shape
  };
  using Apply = std::function<Fit(std::string_view text)>;

  enum class Loaded { Missing, Whole, Partly, SetAside, Unreadable };

  // Reads `path` and hands its text to `apply`.
  Loaded Load(const std::filesystem::path& path, const Apply& apply);
  // Writes the text `make` gives, atomically. When the last read failed, reads the file again first and
  // hands its text to `merge` (which folds it under what memory holds); while it still cannot be read
  // nothing is written. False, logged, when nothing was written.
  bool Save(const std::filesystem::path& path, const std::function<std::string()>& make, const Apply& merge);

  // The file is there but could not be read yet, so saves are held back.
  bool unread() const { return _unread; }

 private:
  Loaded Take(const std::filesystem::path& path, const std::string& text, Fit fit);

  bool _unread = false;
};

}  // namespace engine
