#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/cloud/CloudSavedGame.h"
#include "core/cloud/CloudStorage.h"
#include "core/cloud/CloudStoragePluginCallbacks.h"
#include "core/cloud/GamingNetworkProvider.h"
#include "core/services/Service.h"

// The game's front to a platform gaming network and its cloud storage. This edition installs the dummy
// provider, so the front is inert; the classes stay whole so that a real provider can be installed.
class SocialGamingNetwork : public Service<SocialGamingNetwork> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Replaces the provider (and its storage) with another one, initialised here.
  void InstallProvider(std::unique_ptr<GamingNetworkProvider> provider);

  void Authenticate();
  void SignOut();
  bool IsAuthenticated() const;
  bool CanSaveToCloud() const;
  // Returns an id for UnRegisterAuthenticationCallback.
  int RegisterAuthenticationCallback(std::function<void(bool)> callback);
  void UnRegisterAuthenticationCallback(int id);

  void SaveToCloud(const std::string& name, const std::string& localSavePath);
  void LoadFromCloud(const std::string& name);
  void FetchSavedGame();
  void ResolveConflicts(const std::string& name, const std::string& localSavePath);
  void DeleteSavedGame(const std::string& name);

  void CloudSync_FetchSuccess(const std::string& response);
  void CloudSync_FetchFailed(const std::string& response);
  // None for an empty or unreadable text.
  static std::unique_ptr<CloudSavedGameContainer> ParseFetchedSavedGames(const std::string& json);

  const std::shared_ptr<CloudStorage>& cloudStorage() const { return _cloudStorage; }
  CloudStoragePluginCallbacks* pluginCallbacks() const { return _pluginCallbacks.get(); }

 private:
  void SubscribeFetchEvents();
  void UnsubscribeFetchEvents();

  std::unique_ptr<GamingNetworkProvider> _gamingNetworkProvider;
  std::shared_ptr<CloudStorage> _cloudStorage;
  Ref<CloudStoragePluginCallbacks> _pluginCallbacks;
  int _fetchSuccessId = 0;
  int _fetchFailedId = 0;
};
