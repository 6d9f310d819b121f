#pragma once

#include <memory>
#include <string>

#include "core/cloud/CloudSavedGame.h"

// Keeps the progress file in step with its cloud copy "PLAYER_PROGRESS.json" on the gaming network.
// Nothing constructs it in this edition.
class PlayerProgressCloudSync {
 public:
  PlayerProgressCloudSync();
  ~PlayerProgressCloudSync();
  PlayerProgressCloudSync(const PlayerProgressCloudSync&) = delete;
  PlayerProgressCloudSync& operator=(const PlayerProgressCloudSync&) = delete;

  void RemoveCallbacks();
  void SetReadyToSave();
  bool IsBusy() const;
  bool HasPlayerProgressContent() const;
  void LoadFromCloud();
  void SavePlayerProgressToCloud();
  void Delete();
  void SaveAndMerge();
  void ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame);
  bool HasCloudCopy() const { return _playerProgressFromCloud != nullptr; }

  // Adds to the local completed and unlocked levels every cloud entry they lack, in the cloud's order.
  // The local document as text when that added anything or when a cloud list is shorter than the local
  // one (so the cloud copy is refreshed); "" when they agree or the cloud text does not parse.
  static std::string MergeLocalWithJson(const std::string& localJson, const std::string& cloudJson);

 private:
  std::shared_ptr<CloudSavedGame> _playerProgressFromCloud;
  bool _wantToSaveToCloud = false;
  int _conflictsId = 0;
};
