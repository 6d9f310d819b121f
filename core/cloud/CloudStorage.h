#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/cloud/CloudSavedGame.h"

// A network's cloud storage of named saved games. This base does nothing; a provider's storage overrides it.
class CloudStorage {
 public:
  virtual ~CloudStorage() = default;

  virtual bool IsEnabled() { return false; }
  virtual bool IsFetching() { return false; }
  virtual void SetFetching(bool isFetching) { (void)isFetching; }
  virtual void SaveToCloud(const std::string& savedGameName, const std::string& localSavePath) {
    (void)savedGameName;
    (void)localSavePath;
  }
  virtual void LoadFromCloud(const std::string& savedGameName) { (void)savedGameName; }
  virtual void FetchSavedGames() {}
  virtual void DeleteSavedGame(const std::string& savedGameName) { (void)savedGameName; }
  virtual void ResolveConflicts(const std::string& savedGameName, const std::string& localSavePath) {
    (void)savedGameName;
    (void)localSavePath;
  }

  // Shared, so a companion that tracks an entry never holds a dangling one after it is removed.
  std::shared_ptr<CloudSavedGame> AddSavedGameToDictionary(const std::string& name);
  std::shared_ptr<CloudSavedGame> GetSavedGame(const std::string& name) const;
  bool IsSavedGameBusy(const std::string& name) const;
  void SetSavedGameBusy(const std::string& name, bool busy);
  void RemoveFileInProgress(const std::string& name);
  // Reads a saved game from a plug-in message and copies its cloud state into the entry of its name;
  // none (logged) when the text is not a saved game.
  std::shared_ptr<CloudSavedGame> UpdateSavedGameFromJson(const std::string& json);

 protected:
  std::map<std::string, std::shared_ptr<CloudSavedGame>> cloudSaveGames;
};
