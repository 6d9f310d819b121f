/*
 * Loads and saves one file while guarding bytes that could not be read or used. _unread carries
 * the outcome of the last read from Load to Save: while it is set, Save must read the file again
 * before it may write. Take turns the applier's verdict into a .corrupt copy, a rename or nothing.
 */
#include "engine/storage/SavedFile.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace fs = std::filesystem;

SavedFile::Loaded SavedFile::Load(const fs::path& path, const Apply& apply) {
  std::string text;
  switch (Files::TryReadAllText(path, text)) {
    case Files::ReadResult::Missing:
      _unread = false;
      return Loaded::Missing;
    case Files::ReadResult::Unreadable:
      // Not corrupt, only not readable now: moving it away or writing over it would lose it.
      _unread = true;
      Log::Error("Saved file '" + path.string() + "' is there but could not be read; it is left as it is and " +
                 "not written over until it can be read");
      return Loaded::Unreadable;
    case Files::ReadResult::Read:
      break;
  }
  _unread = false;
  return Take(path, text, apply(text));
}

SavedFile::Loaded SavedFile::Take(const fs::path& path, const std::string& text, Fit fit) {
  switch (fit) {
    case Fit::Whole:
      return Loaded::Whole;
    case Fit::Partly:
      Files::CopyAsideCorrupt(path, text);
      return Loaded::Partly;
    case Fit::None:
      Files::SetAsideCorrupt(path);
      return Loaded::SetAside;
  }
  return Loaded::Whole;
}

bool SavedFile::Save(const fs::path& path, const std::function<std::string()>& make, const Apply& merge) {
  if (_unread) {
    std::string text;
    switch (Files::TryReadAllText(path, text)) {
      case Files::ReadResult::Missing:
        _unread = false;
        break;
      case Files::ReadResult::Unreadable:
        Log::Error("Not saved: '" + path.string() + "' still cannot be read, and writing would replace it");
        return false;
      case Files::ReadResult::Read:
        _unread = false;
        // Comes before the write below, while the old file is still there to be copied or renamed.
        Take(path, text, merge(text));
        break;
    }
  }
  // make is called only now, so its text can include what merge took from the file.
  return Files::WriteAllText(path, make());
}

}  // namespace engine
