#pragma once

// What every fuzz target shares: a scratch data root (so nothing a target saves can reach the player's
// folder), silent logs, and a check that stops the run with a message libFuzzer keeps beside the input.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataRoot.h"

namespace fuzz {

// A failed promise: the input that broke it is saved by libFuzzer as a finding.
#define FUZZ_CHECK(condition, message)                                             \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "fuzz check failed: %s (%s)\n", (message), #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (false)

// One folder per fuzzing process, in memory where the machine has a memory-backed folder (saves flush
// every file they write), removed when the process ends normally.
class ScratchRoot {
 public:
  static const std::filesystem::path& Path() {
    static ScratchRoot root;
    return root._path;
  }
  // Empties the folder and makes it the data root; the settings of the old root are dropped.
  static void Fresh() {
    std::error_code ec;
    std::filesystem::remove_all(Path(), ec);
    std::filesystem::create_directories(Path(), ec);
    engine::DataRoot::SetDataRoot(Path());
  }

 private:
  ScratchRoot() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    _path = base / ("brisel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_path, ec);
  }
  ~ScratchRoot() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  std::filesystem::path _path;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
