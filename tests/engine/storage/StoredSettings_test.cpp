/*
 * Covers the static key-value settings store and its JSON file. Values are set and read in memory,
 * Save writes them out, and Unload forgets them so that the next access loads the file again. The
 * store is shared by the whole process, so each test runs under its own TempDataRoot. The later
 * tests put damaged, misshapen or unreadable files in place first and check that the old bytes are
 * not lost.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoredSettingsTest : public ::testing::Test {
 protected:
  // Forget memory and read the file again, as the next run would.
  static void Reload() { StoredSettings::Unload(); }
  TempDataRoot root;
};

TEST_F(StoredSettingsTest, AKeyHoldsOneKindAtATime) {
  StoredSettings::SetInt("key", 4);
  EXPECT_EQ(StoredSettings::GetInt("key"), 4);
  StoredSettings::SetFloat("key", 2.5f);
  // Setting the float replaced the int, so asking for an int gives the caller's default rather
  // than a converted 2.
  EXPECT_EQ(StoredSettings::GetInt("key", -1), -1);
  EXPECT_EQ(StoredSettings::GetFloat("key"), 2.5f);
  EXPECT_EQ(StoredSettings::GetString("key", "none"), "none");
  StoredSettings::SetString("key", "text");
  EXPECT_EQ(StoredSettings::GetFloat("key", 9.0f), 9.0f);
  EXPECT_EQ(StoredSettings::GetString("key"), "text");
  EXPECT_TRUE(StoredSettings::HasKey("key"));
}

TEST_F(StoredSettingsTest, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(StoredSettings::GetInt("none"), 0);
  EXPECT_EQ(StoredSettings::GetInt("none", 7), 7);
  EXPECT_EQ(StoredSettings::GetFloat("none"), 0.0f);
  EXPECT_EQ(StoredSettings::GetString("none"), "");
  EXPECT_FALSE(StoredSettings::HasKey("none"));
  EXPECT_FALSE(fs::exists(DataRoot::settingsFilePath()));  // reading writes nothing
}

TEST_F(StoredSettingsTest, DeletingKeys) {
  StoredSettings::SetInt("a", 1);
  StoredSettings::SetString("b", "x");
  StoredSettings::DeleteKey("a");
  // Deleting a key that was not set does nothing and is not an error.
  StoredSettings::DeleteKey("never");
  EXPECT_FALSE(StoredSettings::HasKey("a"));
  EXPECT_TRUE(StoredSettings::HasKey("b"));
  StoredSettings::DeleteAll();
  EXPECT_FALSE(StoredSettings::HasKey("b"));
}

TEST_F(StoredSettingsTest, SettersChangeMemoryOnlyUntilSaved) {
  StoredSettings::SetInt("a", 1);
  // Dropped without a save, so the value is gone; unloading does not write pending changes.
  Reload();
  EXPECT_FALSE(StoredSettings::HasKey("a"));
  StoredSettings::SetInt("a", 1);
  ASSERT_TRUE(StoredSettings::Save());
  // Clears memory only. The file saved above is untouched, so the reload brings "a" back as 1.
  StoredSettings::DeleteAll();
  Reload();
  EXPECT_EQ(StoredSettings::GetInt("a"), 1);
}

TEST_F(StoredSettingsTest, SavedValuesReadBackExactlyFromReadableJson) {
  StoredSettings::SetInt("lives", -3);
  StoredSettings::SetInt("max", std::numeric_limits<int>::max());
  StoredSettings::SetFloat("volume", 0.1f);
  // Below the smallest normal float, about 1.18e-38, so it checks that subnormal values survive
  // the trip through text.
  StoredSettings::SetFloat("tiny", 1e-40f);
  // The quotes and the newline must be escaped in the file, while the two UTF-8 bytes of the
  // accented letter pass through as they are.
  StoredSettings::SetString("level", "Chapel \"North\"\n\xc3\xa9");
  StoredSettings::SetString("empty", "");
  ASSERT_TRUE(StoredSettings::Save());
  // Values are grouped by kind and sorted by key: "tiny" comes before "volume" although it was set
  // later. Floats use short text that still reads back exactly, so 0.1f is written as 0.1 and not
  // as 0.10000000149.
  EXPECT_EQ(ReadFile(DataRoot::settingsFilePath()),
            "{\n"
            "  \"ints\": {\n"
            "    \"lives\": -3,\n"
            "    \"max\": 2147483647\n"
            "  },\n"
            "  \"floats\": {\n"
            "    \"tiny\": 1e-40,\n"
            "    \"volume\": 0.1\n"
            "  },\n"
            "  \"strings\": {\n"
            "    \"empty\": \"\",\n"
            "    \"level\": \"Chapel \\\"North\\\"\\n\xc3\xa9\"\n"
            "  }\n"
            "}\n");
  Reload();
  EXPECT_EQ(StoredSettings::GetInt("lives"), -3);
  EXPECT_EQ(StoredSettings::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.1f);
  EXPECT_EQ(StoredSettings::GetFloat("tiny"), 1e-40f);
  EXPECT_EQ(StoredSettings::GetString("level"), "Chapel \"North\"\n\xc3\xa9");
  EXPECT_TRUE(StoredSettings::HasKey("empty"));
}

// What does not fit is named and skipped, and the file as it was is copied aside before the next save
// writes over it, so nothing the player (or a hand) put there is lost.
TEST_F(StoredSettingsTest, AHandEditedFileKeepsWhatFitsAndCopiesTheOriginalAside) {
  const std::string original = FixtureText("settings_hand_edited.json");
  WriteFile(DataRoot::settingsFilePath(), original);
  // The capture starts before the first read below, because that read loads the file and logs what
  // was skipped.
  LogCapture capture;
  EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay", 1), 0);
  EXPECT_EQ(StoredSettings::GetInt("lives"), 3);  // 3.0 is a whole number
  EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.8f);
  EXPECT_EQ(StoredSettings::GetString("Brisel_LastPlayedLevel"), "Chapel");
  for (const char* skipped : {"fraction", "tooBig", "word", "number"}) {
    // A skipped entry must be absent, not stored as zero, so that callers get their own default.
    EXPECT_FALSE(StoredSettings::HasKey(skipped)) << skipped;
    EXPECT_EQ(capture.Count(LogLevel::Error, std::string("'") + skipped + "'"), 1u) << capture.Dump();
  }
  EXPECT_EQ(capture.Count(LogLevel::Error, DataRoot::settingsFilePath().string() + ": 'tooBig'"), 1u)
      << capture.Dump();
  EXPECT_EQ(StoredSettings::GetFloat("lives", -1.0f), -1.0f);  // the first kind read wins
  EXPECT_EQ(capture.Count(LogLevel::Warning, "'lives'"), 1u) << capture.Dump();
  const fs::path aside = DataRoot::settingsFilePath().string() + ".corrupt";
  // The copy already exists after loading, before any save, so the original is kept even if the
  // program ends without saving.
  EXPECT_EQ(ReadFile(aside), original);
  EXPECT_EQ(ReadFile(DataRoot::settingsFilePath()), original);  // left in place until the next save
  ASSERT_TRUE(StoredSettings::Save());
  EXPECT_EQ(ReadFile(aside), original);
}

TEST_F(StoredSettingsTest, AFileThatDoesNotParseIsSetAsideAndTheStoreStartsEmpty) {
  const std::string broken = FixtureText("settings_truncated.json");
  WriteFile(DataRoot::settingsFilePath(), broken);
  LogCapture capture;
  // Nothing could be taken from the broken text, so the caller's default of 1 comes back.
  EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay", 1), 1);
  EXPECT_GE(capture.Count(LogLevel::Error, DataRoot::settingsFilePath().string()), 1u) << capture.Dump();
  const fs::path aside = DataRoot::settingsFilePath().string() + ".corrupt";
  EXPECT_EQ(ReadFile(aside), broken);

  StoredSettings::SetInt("fresh", 1);
  ASSERT_TRUE(StoredSettings::Save());
  EXPECT_EQ(ReadFile(aside), broken);  // the player's old bytes survive the next save
  // Reads the new file, showing that a store which started empty can save and load normally again.
  Reload();
  EXPECT_EQ(StoredSettings::GetInt("fresh"), 1);
}

TEST_F(StoredSettingsTest, AFileOfTheWrongShapeIsSetAsideToo) {
  // None of these texts is a JSON object at the top level, which is what the store needs to find
  // its groups.
  for (const char* text : {"[1,2,3]", "\"ints\"", ""}) {
    WriteFile(DataRoot::settingsFilePath(), text);
    // The store is still loaded from the previous round; without this it would not look at the new
    // file.
    Reload();
    LogCapture capture;
    EXPECT_FALSE(StoredSettings::HasKey("ints")) << text;
    EXPECT_GE(capture.Count(LogLevel::Error), 1u) << text;
    EXPECT_FALSE(fs::exists(DataRoot::settingsFilePath())) << text;
  }
  // Each round takes the next free name: ".corrupt", then ".corrupt.1", then ".corrupt.2" for the
  // third text.
  EXPECT_EQ(ReadFile(DataRoot::settingsFilePath().string() + ".corrupt.2"), "");
}

TEST_F(StoredSettingsTest, AFailedSaveIsLoggedAndKeepsMemory) {
  StoredSettings::SetInt("kept", 5);
  // A folder at the file's path makes the save fail, since a file cannot be renamed over a folder.
  // Its inner folder shows later that nothing was removed to make room.
  fs::create_directories(DataRoot::settingsFilePath() / "in-the-way");
  LogCapture capture;
  EXPECT_FALSE(StoredSettings::Save());
  EXPECT_GE(capture.Count(LogLevel::Error, DataRoot::settingsFilePath().string()), 1u) << capture.Dump();
  EXPECT_EQ(StoredSettings::GetInt("kept"), 5);
  EXPECT_TRUE(fs::is_directory(DataRoot::settingsFilePath() / "in-the-way"));
}

TEST_F(StoredSettingsTest, AFileThatCannotBeReadIsNeitherSetAsideNorOverwritten) {
  const std::string saved = "{\"ints\": {\"Brisel_IsFirstPlay\": 0}, \"strings\": {\"level\": \"Chapel\"}}";
  WriteFile(DataRoot::settingsFilePath(), saved);
  LogCapture capture;
  {
    NoFreeFileDescriptors exhausted;
    // The file says 0, but it cannot be read now, so the default is returned for the time being.
    EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay", 1), 1);
    StoredSettings::SetString("level", "Tower");
    // Saving now would replace the unread file with only "level", losing the first-play value, so
    // it must fail.
    EXPECT_FALSE(StoredSettings::Save());
  }
  EXPECT_EQ(ReadFile(DataRoot::settingsFilePath()), saved);
  EXPECT_FALSE(fs::exists(DataRoot::settingsFilePath().string() + ".corrupt"));
  // Descriptors are free again, so this save first reads the file and merges it with memory. The 0
  // comes from the file, and "Tower", set in memory, wins over the file's "Chapel".
  ASSERT_TRUE(StoredSettings::Save());
  Reload();
  EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay", 1), 0);
  EXPECT_EQ(StoredSettings::GetString("level"), "Tower");
}

}  // namespace
