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

  float MinsSinceGameStart() const { return Time::time() / 60.0f; }
  float MinsPlayingCurrentLevel() const { return MinsSinceGameStart() - _timeAtBeginningOfLevel; }
  float MinsPlayingCurrentChunk() const { return MinsSinceGameStart() - _timeAtBeginningOfChunk; }

  void OnLevelLoad(const std::string& levelName);
  void OnLevelResume(const std::string& levelName);
  void OnLevelFinished(const std::string& levelName);
  void OnLevelQuit(const std::string& levelName);
  void OnChunkFinished(const std::string& levelName);

  const std::string& currentLevel() const { return _currentLevel; }
  int currentChunk() const { return _currentChunk; }

 private:
  void ResetAllTimes(const std::string& levelName);
  void SaveAllTimes(const std::string& levelName);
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
