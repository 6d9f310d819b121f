/*
 * Measures play time by remembering when the level and chunk clocks began and subtracting that
 * from the game time. Saving stores the elapsed minutes; loading moves the beginnings back by the
 * stored amount, so that the clocks carry on. The store's keys contain the level name and, for
 * chunks, the chunk number, so those two fields must be right before a key is built.
 */
#include "platform/services/analytics/TimeTracker.h"

#include "core/flow/GameFlowService.h"

void TimeTracker::Awake() {
  _instance = this;
  timeData.Load();
}

void TimeTracker::OnDestroy() {
  // Another tracker may have taken over the instance since, and its registration must survive this
  // one's end.
  if (_instance.get() == this) _instance = nullptr;
}

void TimeTracker::ResetAllTimes(const std::string& levelName) {
  _currentLevel = levelName;
  _timeAtBeginningOfLevel = MinsSinceGameStart();
  _timeAtBeginningOfChunk = MinsSinceGameStart();
  // Zeroed before ChunkKey is built, so the entry cleared below is that of chunk 0.
  _currentChunk = 0;
  timeData.SetFloat(LevelKey(), 0.0f);
  timeData.SetFloat(ChunkKey(), 0.0f);
  timeData.SetInt(ChunkNumberKey(), 0);
  timeData.Save();
}

void TimeTracker::SaveAllTimes(const std::string& levelName) {
  _currentLevel = levelName;
  timeData.SetFloat(LevelKey(), MinsPlayingCurrentLevel());
  timeData.SetFloat(ChunkKey(), MinsPlayingCurrentChunk());
  timeData.SetInt(ChunkNumberKey(), _currentChunk);
  timeData.Save();
}

void TimeTracker::OnLevelLoad(const std::string& levelName) { ResetAllTimes(levelName); }

void TimeTracker::OnLevelResume(const std::string& levelName) { LoadAllTimes(levelName); }

void TimeTracker::LoadAllTimes(const std::string& levelName) {
  timeData.Load();
  _currentLevel = levelName;
  // Read first because ChunkKey below depends on it.
  _currentChunk = timeData.GetInt(ChunkNumberKey());
  // With 10 minutes on the game clock and 3 stored, the level counts as begun at 7, so it reads 3
  // again.
  _timeAtBeginningOfLevel = MinsSinceGameStart() - timeData.GetFloat(LevelKey());
  _timeAtBeginningOfChunk = MinsSinceGameStart() - timeData.GetFloat(ChunkKey());
}

void TimeTracker::OnLevelFinished(const std::string& levelName) {
  // Added before the reset, which sets the level clock to 0 and also saves this total.
  timeData.SetFloat("TotalGameTimeMins", timeData.GetFloat("TotalGameTimeMins") + MinsPlayingCurrentLevel());
  ResetAllTimes(levelName);
}

void TimeTracker::OnLevelQuit(const std::string& levelName) {
  SaveAllTimes(levelName);
  // Cleared after saving, since the save stores this number and uses it in the chunk's key.
  _currentChunk = 0;
}

void TimeTracker::OnChunkFinished(const std::string& levelName) {
  _currentLevel = levelName;
  _timeAtBeginningOfChunk = MinsSinceGameStart();
  timeData.SetFloat(ChunkKey(), 0.0f);
  // Advanced last, so that the line above clears the finished chunk's entry and not the next
  // one's.
  ++_currentChunk;
}

void TimeTracker::ResetChunkTime(const std::string& levelName) {
  _currentLevel = levelName;
  _timeAtBeginningOfChunk = MinsSinceGameStart();
  timeData.SetFloat(ChunkKey(), 0.0f);
}

std::string TimeTracker::FlowLevel() {
  GameFlowService* flow = GameFlowService::Instance();
  return flow != nullptr ? flow->GetCurrentLevelName() : std::string();
}

void TimeTracker::OnApplicationFocus(bool hasFocus) {
  const std::string level = FlowLevel();
  if (level.empty()) return;
  // Reloading on return restarts the clocks from what was stored on leaving, so game time that
  // passed in between is not counted.
  if (hasFocus)
    LoadAllTimes(level);
  else
    SaveAllTimes(level);
}

void TimeTracker::OnApplicationQuit() {
  const std::string level = FlowLevel();
  if (!level.empty()) SaveAllTimes(level);
}
