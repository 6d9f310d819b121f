#pragma once

// The promises every save-file loader keeps, checked over one input written as the file:
//  1. Nothing the player saved is lost: whenever the loader sets the file aside, one ".corrupt" file beside
//     it holds the input byte for byte, and the save that follows leaves it so.
//  2. What the game writes it reads back whole: loading the saved file sets nothing aside, and saving
//     again gives the same bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/FuzzSupport.h"

namespace fuzz {

struct SavedFile {
  std::function<std::filesystem::path()> path;  // asked after the data root is fresh
  std::function<void()> load;                   // from fresh memory
  std::function<void()> save;
};

inline std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every "<file>.corrupt*" beside the file, with its bytes.
inline std::vector<std::string> SetAside(const std::filesystem::path& file) {
  std::vector<std::string> copies;
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".corrupt";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(Contents(entry.path()));
  std::sort(copies.begin(), copies.end());
  return copies;
}

inline bool Holds(const std::vector<std::string>& copies, std::string_view bytes) {
  for (const std::string& copy : copies)
    if (copy == bytes) return true;
  return false;
}

inline void CheckSavedFile(const SavedFile& file, const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view input = Text(data, size);
  ScratchRoot::Fresh();
  const std::filesystem::path path = file.path();
  std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

  file.load();
  const std::vector<std::string> aside = SetAside(path);
  const bool inPlace = std::filesystem::exists(path) && Contents(path) == input;
  FUZZ_CHECK(inPlace || Holds(aside, input), "the loaded file is still there or set aside byte for byte");
  FUZZ_CHECK(aside.empty() || Holds(aside, input), "what is set aside is the file as it was");

  file.save();
  FUZZ_CHECK(SetAside(path) == aside, "saving leaves what was set aside untouched");
  const std::string saved = Contents(path);
  FUZZ_CHECK(!saved.empty(), "the save wrote the file");

  file.load();
  FUZZ_CHECK(SetAside(path) == aside, "the game's own file is never set aside");
  file.save();
  FUZZ_CHECK(Contents(path) == saved, "save, reload, save gives the same bytes");
}

}  // namespace fuzz
