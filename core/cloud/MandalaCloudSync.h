#pragma once

#include <memory>
#include <string>

#include "core/cloud/CloudSavedGame.h"
#include "frontend/mandala/MandalaInputHistory.h"

// Keeps the mandala file in step with its cloud copy. Nothing constructs it in this edition.
class MandalaCloudSync {
 public:
  MandalaCloudSync();
  ~MandalaCloudSync();
  MandalaCloudSync(const MandalaCloudSync&) = delete;
  MandalaCloudSync& operator=(const MandalaCloudSync&) = delete;

  void RemoveCallbacks();
  void SetReadyToSave();
  bool IsBusy() const;
  bool HasMandalaContent() const;
  void LoadFromCloud();
  void Delete();
  void SaveAndMerge();
  void ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame);

  // Adds the cloud drawings the local dictionary lacks; a drawing in both takes the cloud's only when it
  // was created later. True when anything changed.
  static bool ResolveConflicts(MandalaDictionary& localMandalas, const MandalaDictionary& cloudMandalas);

 private:
  std::shared_ptr<CloudSavedGame> _mandalaFromCloud;
  bool _wantToSaveToCloud = false;
  int _conflictsId = 0;
};
