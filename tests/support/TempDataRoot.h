#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/DataRoot.h"

// A fresh, empty data root for one test, removed afterwards; the settings of the old root are dropped.
class TempDataRoot {
 public:
  TempDataRoot() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    _path = std::filesystem::temp_directory_path() / ("brisel-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
    engine::DataRoot::SetDataRoot(_path);
  }
  ~TempDataRoot() {
    engine::DataRoot::SetDataRoot({});
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// While it lives no file can be opened (EMFILE), as when the process has run out of descriptors: a read
// error that has nothing to do with what the file holds.
class NoFreeFileDescriptors {
 public:
  NoFreeFileDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &_previous);
    rlimit none = _previous;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_NOFILE, &none);
  }
  ~NoFreeFileDescriptors() { ::setrlimit(RLIMIT_NOFILE, &_previous); }
  NoFreeFileDescriptors(const NoFreeFileDescriptors&) = delete;
  NoFreeFileDescriptors& operator=(const NoFreeFileDescriptors&) = delete;

 private:
  rlimit _previous{};
};

// Test helpers for files written outside the code under test.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string FixtureText(const std::string& name) {
  return ReadFile(std::filesystem::path(BRISEL_FIXTURES_DIR) / "data" / name);
}
