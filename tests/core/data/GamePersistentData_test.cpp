/*
 * Checks the static progress functions that keep the last played level, the completed levels and
 * two flags as entries in StoredSettings. Several tests write through one side and read through
 * the other, which pins down the key names and the 0/1 encoding as well as the results. The
 * restart test has to save before it unloads, because unloading drops what is only in memory.
 */
#include <gtest/gtest.h>

#include "core/data/GamePersistentData.h"
#include "engine/storage/StoredSettings.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

using namespace engine;

namespace {

class GamePersistentDataTest : public EngineTest {
 protected:
  // Made anew for each test, as the test framework builds a fresh fixture every time, so no
  // settings carry over from one test to the next.
  TempDataRoot root;
};

TEST_F(GamePersistentDataTest, DefaultsWithNothingStored) {
  // The one flag whose missing key reads as true; the other flags read as false.
  EXPECT_TRUE(GamePersistentData::IsFirstPlay());
  EXPECT_FALSE(GamePersistentData::GetPreludeShowLevelSelect());
  EXPECT_EQ(GamePersistentData::GetLastPlayedLevel(), "");
  EXPECT_EQ(GamePersistentData::GetRecentlyCompletedLevel(), "");
  EXPECT_FALSE(GamePersistentData::HasRecentlyCompletedLevel());
  EXPECT_FALSE(GamePersistentData::IsLevelCompleted("Chapel"));
}

// The key names and kinds are what earlier saves hold.
TEST_F(GamePersistentDataTest, UsesTheStoredSettingsKeys) {
  GamePersistentData::SetLevelAsLastPlayed("Crypt");
  GamePersistentData::CompleteLevel("Chapel");
  GamePersistentData::SetFirstPlay(false);
  GamePersistentData::SetPreludeShowLevelSelect(true);
  EXPECT_EQ(StoredSettings::GetString("Brisel_LastPlayedLevel"), "Crypt");
  EXPECT_EQ(StoredSettings::GetInt("Brisel_CompleteLevel_Chapel"), 1);
  EXPECT_EQ(StoredSettings::GetString("Brisel_CompleteLevelName"), "Chapel");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay", -1), 0);
  EXPECT_EQ(StoredSettings::GetInt("Brisel_ShowLevelSelect"), 1);
}

TEST_F(GamePersistentDataTest, CompletingALevelMarksItAndRemembersItAsTheMostRecent) {
  GamePersistentData::CompleteLevel("Chapel");
  // The second completion replaces the remembered name, while each level's own mark has a separate
  // key and stays.
  GamePersistentData::CompleteLevel("Crypt");
  EXPECT_TRUE(GamePersistentData::IsLevelCompleted("Chapel"));
  EXPECT_TRUE(GamePersistentData::IsLevelCompleted("Crypt"));
  EXPECT_FALSE(GamePersistentData::IsLevelCompleted("Tower"));
  EXPECT_EQ(GamePersistentData::GetRecentlyCompletedLevel(), "Crypt");
  EXPECT_TRUE(GamePersistentData::HasRecentlyCompletedLevel());
  // Clears only the remembered name; the completion marks are untouched.
  GamePersistentData::ClearRecentlyCompletedLevel();
  EXPECT_FALSE(GamePersistentData::HasRecentlyCompletedLevel());
  EXPECT_TRUE(GamePersistentData::IsLevelCompleted("Crypt"));
}

TEST_F(GamePersistentDataTest, AnyNonZeroCountsAsSet) {
  StoredSettings::SetInt("Brisel_CompleteLevel_Chapel", 2);
  StoredSettings::SetInt("Brisel_IsFirstPlay", 5);
  EXPECT_TRUE(GamePersistentData::IsLevelCompleted("Chapel"));
  EXPECT_TRUE(GamePersistentData::IsFirstPlay());
  // Writing normalises the value: the 5 set above becomes 1.
  GamePersistentData::SetFirstPlay(true);
  EXPECT_EQ(StoredSettings::GetInt("Brisel_IsFirstPlay"), 1);
}

TEST_F(GamePersistentDataTest, ResetProgressDeletesEverySetting) {
  GamePersistentData::CompleteLevel("Chapel");
  GamePersistentData::SetFirstPlay(false);
  // A setting that does not belong to progress, stored to show that the reset wipes the whole
  // settings store and not just the progress keys.
  StoredSettings::SetFloat("volume", 0.5f);
  GamePersistentData::ResetProgress();
  EXPECT_FALSE(GamePersistentData::IsLevelCompleted("Chapel"));
  EXPECT_TRUE(GamePersistentData::IsFirstPlay());
  EXPECT_FALSE(StoredSettings::HasKey("volume"));
}

TEST_F(GamePersistentDataTest, ProgressSurvivesASavedRestart) {
  GamePersistentData::CompleteLevel("Chapel");
  GamePersistentData::SetFirstPlay(false);
  ASSERT_TRUE(StoredSettings::Save());
  // Drops the values in memory, so the reads below can only be answered from the saved file.
  StoredSettings::Unload();
  EXPECT_TRUE(GamePersistentData::IsLevelCompleted("Chapel"));
  EXPECT_FALSE(GamePersistentData::IsFirstPlay());
  EXPECT_EQ(GamePersistentData::GetRecentlyCompletedLevel(), "Chapel");
}

}  // namespace
