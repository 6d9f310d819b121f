#pragma once

#include <string>

#include "core/Prelude.h"
#include "core/data/PersistentData.h"

// Play time in minutes of game time, per level and per chunk (a stretch between two chunk completions),
// kept across sessions in the store "BriselTimeTracker". Lives on the kept global object.
class TimeTracker : public Component {
 public:
  PersistentData timeData{"BriselTimeTracker"};

  static TimeTracker* Instance() { return _instance.get(); }

  void Awake() override;
  void OnDestroy() override;
  // Play time is kept while the game is away and when it quits, for the game flow's current level.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  float MinsSinceGameStart() const { return Time::time() / 60.0f; }
  float MinsPlayingCurrentLevel() const { return MinsSinceGameStart() - _timeAtBeginningOfLevel; }
  float MinsPlayingCurrentChunk() const { return MinsSinceGameStart() - _timeAtBeginningOfChunk; }

  void OnLevelLoad(const std::string& levelName);
  void OnLevelResume(const std::string& levelName);
  void OnLevelFinished(const std::string& levelName);
  void OnLevelQuit(const std::string& levelName);
  void OnChunkFinished(const std::string& levelName);

  // The clocks of a level start at 0 now (stored and saved).
  void ResetAllTimes(const std::string& levelName);
  // Stores the clocks of the level and saves the store.
  void SaveAllTimes(const std::string& levelName);
  // Reloads the store and carries the level's clocks on from the stored minutes.
  void LoadAllTimes(const std::string& levelName);
  void ResetChunkTime(const std::string& levelName);
  float SavedTotalGameTimeMins() const { return timeData.GetFloat("TotalGameTimeMins"); }

  const std::string& currentLevel() const { return _currentLevel; }
  int currentChunk() const { return _currentChunk; }

 private:
  // The game flow's current level, or "" when there is none to keep.
  static std::string FlowLevel();
  std::string LevelKey() const { return "CurrentLevelTimeMins_" + _currentLevel; }
  std::string ChunkKey() const {
    return "CurrentChunkTimeMins_" + _currentLevel + "_Chunk" + std::to_string(_currentChunk);
  }
  std::string ChunkNumberKey() const { return "CurrentChunk_" + _currentLevel; }

  std::string _currentLevel;
  int _currentChunk = 0;
  float _timeAtBeginningOfLevel = 0.0f;
  float _timeAtBeginningOfChunk = 0.0f;
  static inline Ref<TimeTracker> _instance;
};
