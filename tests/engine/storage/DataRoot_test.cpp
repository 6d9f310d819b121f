/*
 * Checks how the process-wide data root is chosen and what happens to the files under it. Each
 * test builds a TempDataRoot first, which makes a scratch folder the current root, then asks
 * DataRoot for paths and looks at the disk. The root and the loaded settings are static state, so
 * tests that change the environment or the root depend on scopes ending in reverse order to put
 * things back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied before the change because setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left set.
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataRoot, FoldersAreCreatedOnDemandAndSettingsSitBesideThem) {
  TempDataRoot root;
  EXPECT_EQ(DataRoot::Path(), root.path());
  // Checked before persistentDataPath() is called, since that call is what creates the folder.
  EXPECT_FALSE(fs::exists(root.path() / "persistent"));
  EXPECT_EQ(DataRoot::persistentDataPath(), root.path() / "persistent");
  EXPECT_TRUE(fs::is_directory(root.path() / "persistent"));
  EXPECT_EQ(DataRoot::temporaryCachePath(), root.path() / "cache");
  EXPECT_TRUE(fs::is_directory(root.path() / "cache"));
  EXPECT_EQ(DataRoot::settingsFilePath(), root.path() / "settings.json");
}

// The folders are cleaned when first handed out, before this run writes anything there.
TEST(DataRoot, StaleTemporaryFilesAreRemovedWhenTheStoreOpens) {
  TempDataRoot root;
  const pid_t child = ::fork();
  // _exit skips the test runner's exit handlers and buffered output, which the child inherited.
  if (child == 0) ::_exit(0);
  // A failed fork gives -1, and waitpid(-1) would wait for some other child, so the test stops
  // here.
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string suffix = ".tmp-" + std::to_string(child) + "-4";
  fs::create_directories(root.path() / "persistent");
  WriteFile(root.path() / "persistent" / (".PLAYER_PROGRESS.json" + suffix), "{\"completedLev");
  WriteFile(root.path() / "persistent" / "PLAYER_PROGRESS.json", "{}");
  WriteFile(root.path() / (".settings.json" + suffix), "{");
  // Both paths are asked for only to trigger the cleaning; the results are not needed.
  DataRoot::persistentDataPath();
  DataRoot::settingsFilePath();
  std::vector<std::string> left;
  for (const fs::path& file : Files::ListFiles(root.path() / "persistent")) left.push_back(file.filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"PLAYER_PROGRESS.json"});
  // ListFiles names direct files only, so the persistent folder itself does not count here.
  EXPECT_TRUE(Files::ListFiles(root.path()).empty());
}

TEST(DataRoot, ClearingThePersistentFolderLeavesSettingsAlone) {
  TempDataRoot root;
  StoredSettings::SetInt("volume", 7);
  ASSERT_TRUE(StoredSettings::Save());
  ASSERT_TRUE(Files::WriteAllText(DataRoot::persistentDataPath() / "store.json", "{}"));
  for (const fs::path& file : Files::ListFiles(DataRoot::persistentDataPath())) Files::Delete(file);
  // Dropping memory forces the next read to go to disk, so the 7 proves the file survived.
  StoredSettings::Unload();
  EXPECT_EQ(StoredSettings::GetInt("volume"), 7);
}

TEST(DataRoot, ResolvesFromTheEnvironmentWhenNotSet) {
  TempDataRoot root;  // restores the environment's choice when it ends
  const fs::path chosen = root.path() / "from-env";
  {
    ScopedEnv dataDir("BRISEL_DATA_DIR", chosen.c_str());
    // An empty path gives up the explicit root, so the next Path() looks at the variables set just
    // above.
    DataRoot::SetDataRoot({});
    EXPECT_EQ(DataRoot::Path(), chosen);
  }
  {
    ScopedEnv dataDir("BRISEL_DATA_DIR", "");
    ScopedEnv home("HOME", root.path().c_str());
    DataRoot::SetDataRoot({});
    EXPECT_EQ(DataRoot::Path(), root.path() / ".local" / "share" / "brisel");
  }
  {
    ScopedEnv dataDir("BRISEL_DATA_DIR", nullptr);
    ScopedEnv home("HOME", nullptr);
    DataRoot::SetDataRoot({});
    EXPECT_EQ(DataRoot::Path(), fs::current_path() / "brisel-data");
  }
  // Declared after root, so it is destroyed first and the real variable is back before root
  // restores the environment's choice.
  ScopedEnv dataDir("BRISEL_DATA_DIR", chosen.c_str());
  DataRoot::SetDataRoot(root.path());
  EXPECT_EQ(DataRoot::Path(), root.path());  // an explicit root wins over the environment
}

TEST(DataRoot, TakesTheRootFromTheCommandLine) {
  TempDataRoot root;
  const std::string spaced = (root.path() / "spaced").string();
  const std::string joined = "--data-dir=" + (root.path() / "joined").string();
  const char* withSpace[] = {"brisel", "--level", "Chapel", "--data-dir", spaced.c_str()};
  const char* withEquals[] = {"brisel", joined.c_str()};
  const char* without[] = {"brisel", "--data-dir"};

  EXPECT_TRUE(DataRoot::ApplyCommandLine(5, withSpace));
  EXPECT_EQ(DataRoot::Path(), root.path() / "spaced");
  EXPECT_TRUE(DataRoot::ApplyCommandLine(2, withEquals));
  EXPECT_EQ(DataRoot::Path(), root.path() / "joined");
  // The option is last and has no value after it, so nothing is applied and the earlier "joined"
  // root stays.
  EXPECT_FALSE(DataRoot::ApplyCommandLine(2, without));
  EXPECT_EQ(DataRoot::Path(), root.path() / "joined");
}

TEST(DataRoot, ChangingTheRootDropsTheLoadedSettings) {
  TempDataRoot first;
  StoredSettings::SetString("name", "first");
  ASSERT_TRUE(StoredSettings::Save());
  // Set after the save, so it exists in memory only and must be gone once the root has moved.
  StoredSettings::SetInt("unsaved", 1);

  TempDataRoot second;
  EXPECT_FALSE(StoredSettings::HasKey("name"));
  StoredSettings::SetString("name", "second");

  // Going back reads first's file again: "name" is "first" because "second" was held in memory and
  // not saved.
  DataRoot::SetDataRoot(first.path());
  EXPECT_EQ(StoredSettings::GetString("name"), "first");
  EXPECT_FALSE(StoredSettings::HasKey("unsaved"));
}

}  // namespace
