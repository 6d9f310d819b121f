#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/PersistentData.h"
#include "core/progress/LevelProgress.h"
#include "core/services/Service.h"
#include "engine/storage/SavedFile.h"

class SceneList;
class LevelMap;
class PlayerProgressCloudSync;
class MandalaCloudSync;
namespace Quarn {
struct FlushDataResponseInfo;
}

// Owns the player's progress for the whole run (it sits on the kept global object): completed and
// unlocked levels, levels in progress, the checkpoint of the level being played and the counters of
// repeated completions. Loads its files once, when it wakes, and writes them whole.
class PlayerProgressService : public Service<PlayerProgressService> {
 public:
  static constexpr const char* FILE_NAME = "PLAYER_PROGRESS.json";
  static constexpr const char* KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX = "NumTimesLevelHasBeenCompleted_";
  static constexpr const char* KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX = "NumTimesChunkHasBeenCompleted_";
  static constexpr const char* REPEATED_COMPLETION_STORE = "BriselRepeatedCompletionData";

  // Stored in the progress file, in this order.
  std::string lastCompletedLevel;
  std::string currentLevel;
  std::string lastUnlockedLevel;
  bool isCancellationAccount = false;
  std::int64_t cancellationAccountTime = 0;     // local time in 100 ns ticks since 0001-01-01; 0 for none
  std::vector<std::string> completedLevels;     // in order of completion, each once
  std::vector<std::string> unlockedLevels;      // each once
  std::vector<LevelProgress> levelsInProgress;  // at most one per level

  using CancellationAccountCallback = std::function<void(bool)>;
  CancellationAccountCallback cancellationAccountCallback;  // answered once after the next flush

  PlayerProgressService();
  ~PlayerProgressService() override;

  // None before start-up has built the global object; logs nothing.
  static PlayerProgressService* Instance() { return Slot(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  // Reads the counters, the mandala file and the progress. A progress file that only partly fits keeps
  // what fits (and is copied aside first); one that does not parse is set aside; one that cannot be read
  // is left alone and not written over until it can be (see SavePlayerProgress). Then derives what one
  // file can tell of another that a save cut short between them left behind.
  void LoadPlayerProgress();
  // Writes the progress, the mandala file and the counters store, each atomically; a failed write is
  // logged and the others still go. A file that could not be read at load is read first, and this run's
  // progress is laid over it. With saveToCloud the progress is also flushed to the cloud profile.
  void SavePlayerProgress(bool saveToCloud);
  static std::string GetFileLocation();
  std::string ToJson() const;
  // Applies progress JSON over the service; false (logged) when it is not progress JSON.
  bool SetPlayerProgressFromJson(const std::string& json);

  void StartLevel(const SceneList& sceneList);
  void RemoveProgressData(const SceneList& sceneList);
  void CompleteScene(const SceneList& sceneList, int sceneIndex);
  bool HasLevelProgress(const SceneList& sceneList) const;
  // A record of the name with scene 0 and checkpoint 1 when there is none.
  LevelProgress GetLevelProgress(const std::string& levelName) const;
  int GetLevelProgressIndex(const std::string& levelName) const;
  void UpdateCurrentCheckpointInLevelProgress();
  void IncrementCurrentCheckpoint(int increment) { _currentCheckpoint += increment; }
  void SetCurrentCheckpoint(int checkpoint) { _currentCheckpoint = checkpoint; }
  void ResetCurrentCheckpoint() { _currentCheckpoint = 1; }
  int currentCheckpoint() const { return _currentCheckpoint; }

  bool IsLevelComplete(const std::string& levelName) const;
  void CompleteLevel(const SceneList& sceneList);
  void UnlockLevel(const SceneList& sceneList);
  void AwardAchievements();
  void Reset(bool saveToCloud);

  void StarFlushToCloud();
  void OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info);
  bool isLastFlushSuccess() const { return _isLastFlushSuccess; }
  // Whether the signed-in cloud profile holds the progress as it stands: the last flush that succeeded sent
  // exactly this progress.
  bool IsSavedToCloud() const;

  int GetNumTimesLevelHasBeenFinished(const std::string& levelName) const;
  void SetNumTimesLevelHasBeenCompleted(const std::string& levelName, int value);
  int GetNumTimesChunkHasBeenFinished(const std::string& levelName, const std::string& chunk) const;
  void SetNumTimesChunkHasBeenCompleted(const std::string& levelName, const std::string& chunk, int value);

  // Developer operations; none writes to disk.
  void UnlockAllLevels();
  void CompleteAllLevels();
  void CompleteUpToLevel(const SceneList& sceneList);
  void LockAllLevels() { unlockedLevels.clear(); }

  // The cloud companions; nothing sets them in this edition.
  PlayerProgressCloudSync* playerProgressCloudSync() const { return _playerProgressCloudSync.get(); }
  MandalaCloudSync* mandalaCloudSync() const { return _mandalaCloudSync.get(); }
  void SetCloudSyncs(std::unique_ptr<PlayerProgressCloudSync> progress, std::unique_ptr<MandalaCloudSync> mandala);

 private:
  static LevelMap* CurrentLevelMap();
  void RemoveRecord(const std::string& levelName);
  // Lists read from a file or a merge may repeat names; keeps the first of each.
  void RepairLists(const char* source);
  engine::SavedFile::Fit ApplyFile(std::string_view text, const std::string& path);
  // The file's progress under this run's: what was completed, unlocked or started here is kept.
  engine::SavedFile::Fit MergeFile(std::string_view text, const std::string& path);
  // The progress file is written before the counters: a completed level counts at least one completion.
  void RepairCompletionCounts();
  void AnswerCancellation(bool success);

  int _currentCheckpoint = 1;
  bool _isLastFlushSuccess = true;
  std::string _flushingJson;  // the progress the last flush sent
  std::string _cloudJson;     // the progress the cloud confirmed holding; empty when unknown
  PersistentData _repeatedCompletionData{REPEATED_COMPLETION_STORE};
  engine::SavedFile _progressFile;
  std::unique_ptr<PlayerProgressCloudSync> _playerProgressCloudSync;
  std::unique_ptr<MandalaCloudSync> _mandalaCloudSync;
};
BOOST_DESCRIBE_STRUCT(PlayerProgressService, (),
                      (lastCompletedLevel, currentLevel, lastUnlockedLevel, isCancellationAccount,
                       cancellationAccountTime, completedLevels, unlockedLevels, levelsInProgress))
