#pragma once

#include <string>
#include <string_view>

// Progress flags of the older level selects and the game flow, kept in the stored key-value settings.
// Every operation reads or writes the settings at once; writing them to disk is the settings' Save.
class GamePersistentData {
 public:
  static constexpr std::string_view LAST_PLAYED_KEY = "Brisel_LastPlayedLevel";
  static constexpr std::string_view COMPLETE_LEVEL_PREFIX = "Brisel_CompleteLevel_";  // + level name
  static constexpr std::string_view COMPLETE_LEVEL_NAME_KEY = "Brisel_CompleteLevelName";
  static constexpr std::string_view FIRST_PLAY_KEY = "Brisel_IsFirstPlay";                     // int used as bool
  static constexpr std::string_view PRELUDE_SHOW_LEVEL_SELECT_KEY = "Brisel_ShowLevelSelect";  // int used as bool

  static void SetLevelAsLastPlayed(const std::string& levelName);
  static std::string GetLastPlayedLevel();

  // Marks the level completed (1), then records it as the most recently completed.
  static void CompleteLevel(const std::string& levelName);
  static bool IsLevelCompleted(const std::string& levelName);
  static std::string GetRecentlyCompletedLevel();
  static bool HasRecentlyCompletedLevel();
  static void ClearRecentlyCompletedLevel();

  static void SetFirstPlay(bool firstPlay);
  // True until told otherwise.
  static bool IsFirstPlay();

  static void SetPreludeShowLevelSelect(bool show);
  static bool GetPreludeShowLevelSelect();

  // Deletes every stored setting of the application, not only these keys.
  static void ResetProgress();
};
