#include "engine/storage/DataRoot.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& ChosenRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// Made absolute once, so a later change of working folder cannot move the player's files.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal();
}

// Read on the main thread while the root is first resolved; nothing writes the environment meanwhile.
std::filesystem::path FromEnvironment() {
  const char* dataDir = std::getenv("BRISEL_DATA_DIR");  // NOLINT(concurrency-mt-unsafe)
  if (dataDir != nullptr && *dataDir != '\0') return dataDir;
  const char* home = std::getenv("HOME");  // NOLINT(concurrency-mt-unsafe)
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "brisel";
  return "brisel-data";
}

// Temporary files of writes that a crash or a kill interrupted are removed once per folder and run,
// when the folder is first handed out and before this run has written anything there.
void RemoveStaleTemporariesOnce(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> cleaned;
  const std::lock_guard<std::mutex> lock(mutex);
  if (cleaned.insert(folder).second) Files::RemoveStaleTemporaries(folder);
}

}  // namespace

std::filesystem::path DataRoot::Path() {
  std::optional<std::filesystem::path>& root = ChosenRoot();
  if (!root) root = Absolute(FromEnvironment());
  return *root;
}

void DataRoot::SetDataRoot(const std::filesystem::path& root) {
  if (root.empty())
    ChosenRoot().reset();
  else
    ChosenRoot() = Absolute(root);
  StoredSettings::Unload();
}

bool DataRoot::ApplyCommandLine(int argc, const char* const* argv) {
  constexpr std::string_view kFlag = "--data-dir";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == kFlag && i + 1 < argc) {
      SetDataRoot(argv[i + 1]);
      return true;
    }
    if (arg.size() > kFlag.size() && arg.substr(0, kFlag.size()) == kFlag && arg[kFlag.size()] == '=') {
      SetDataRoot(std::filesystem::path(arg.substr(kFlag.size() + 1)));
      return true;
    }
  }
  return false;
}

std::filesystem::path DataRoot::persistentDataPath() {
  std::filesystem::path folder = Path() / "persistent";
  if (Files::CreateDirectory(folder)) RemoveStaleTemporariesOnce(folder);
  return folder;
}

std::filesystem::path DataRoot::temporaryCachePath() {
  std::filesystem::path folder = Path() / "cache";
  if (Files::CreateDirectory(folder)) RemoveStaleTemporariesOnce(folder);
  return folder;
}

std::filesystem::path DataRoot::settingsFilePath() {
  const std::filesystem::path root = Path();
  if (Files::Exists(root)) RemoveStaleTemporariesOnce(root);
  return root / "settings.json";
}

}  // namespace engine
