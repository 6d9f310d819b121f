/*
 * Maps the game's progress flags to stored settings, with booleans kept as the integers 0 and 1.
 * Completion is stored twice: as a flag for each level, and as the name of the latest one, which
 * can be cleared separately.
 */
#include "core/data/GamePersistentData.h"

#include "core/Prelude.h"
#include "engine/storage/StoredSettings.h"

namespace {

// Gives each level its own key: "Forest" becomes "Brisel_CompleteLevel_Forest". Changing the
// prefix would orphan flags already stored.
std::string CompletedKey(const std::string& levelName) {
  return std::string(GamePersistentData::COMPLETE_LEVEL_PREFIX) + levelName;
}

}  // namespace

void GamePersistentData::SetLevelAsLastPlayed(const std::string& levelName) {
  StoredSettings::SetString(LAST_PLAYED_KEY, levelName);
}

std::string GamePersistentData::GetLastPlayedLevel() { return StoredSettings::GetString(LAST_PLAYED_KEY); }

void GamePersistentData::CompleteLevel(const std::string& levelName) {
  StoredSettings::SetInt(CompletedKey(levelName), 1);
  StoredSettings::SetString(COMPLETE_LEVEL_NAME_KEY, levelName);
}

bool GamePersistentData::IsLevelCompleted(const std::string& levelName) {
  // A level with no stored flag reads as 0, not completed.
  return StoredSettings::GetInt(CompletedKey(levelName), 0) != 0;
}

std::string GamePersistentData::GetRecentlyCompletedLevel() {
  return StoredSettings::GetString(COMPLETE_LEVEL_NAME_KEY);
}

bool GamePersistentData::HasRecentlyCompletedLevel() { return !GetRecentlyCompletedLevel().empty(); }

// The level's own completed flag stays set.
void GamePersistentData::ClearRecentlyCompletedLevel() { StoredSettings::SetString(COMPLETE_LEVEL_NAME_KEY, ""); }

void GamePersistentData::SetFirstPlay(bool firstPlay) { StoredSettings::SetInt(FIRST_PLAY_KEY, firstPlay ? 1 : 0); }

// Defaults to 1, so a missing key, as after ResetProgress, counts as a first play.
bool GamePersistentData::IsFirstPlay() { return StoredSettings::GetInt(FIRST_PLAY_KEY, 1) != 0; }

void GamePersistentData::SetPreludeShowLevelSelect(bool show) {
  StoredSettings::SetInt(PRELUDE_SHOW_LEVEL_SELECT_KEY, show ? 1 : 0);
}

bool GamePersistentData::GetPreludeShowLevelSelect() {
  return StoredSettings::GetInt(PRELUDE_SHOW_LEVEL_SELECT_KEY, 0) != 0;
}

void GamePersistentData::ResetProgress() { StoredSettings::DeleteAll(); }
