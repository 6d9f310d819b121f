/*
 * Forwards sign-in calls to the installed provider and storage calls to the CloudStorage taken
 * from it. Sign-in calls pass only once the provider says it is initialised, and storage calls do
 * nothing while there is no storage. Fetch results come back the other way, from the plug-in
 * callbacks through the two subscribed handlers, which end the storage's fetching state. Awake has
 * to run first, as it finds the callbacks component and installs the first provider.
 */
#include "core/cloud/SocialGamingNetwork.h"

#include "engine/json/RecordReader.h"

void SocialGamingNetwork::Awake() {
  Service::Awake();
  // Needed before InstallProvider, whose subscription step does nothing without the callbacks.
  _pluginCallbacks = GetComponent<CloudStoragePluginCallbacks>();
  InstallProvider(std::make_unique<DummyNetworkProvider>());
}

void SocialGamingNetwork::OnDestroy() {
  UnsubscribeFetchEvents();
  Service::OnDestroy();
}

// The provider must not be null, since it is used at once. Authentication callbacks registered on
// the previous provider go with it and have to be registered again.
void SocialGamingNetwork::InstallProvider(std::unique_ptr<GamingNetworkProvider> provider) {
  // Removes the earlier handlers first; otherwise each fetch message would be handled twice after
  // a replacement.
  UnsubscribeFetchEvents();
  _gamingNetworkProvider = std::move(provider);
  _gamingNetworkProvider->Init(gameObject()->name);
  // Read after Init, so a provider may create its storage there.
  _cloudStorage = _gamingNetworkProvider->cloudStorage;
  SubscribeFetchEvents();
}

void SocialGamingNetwork::SubscribeFetchEvents() {
  CloudStoragePluginCallbacks* callbacks = _pluginCallbacks.get();
  if (callbacks == nullptr) return;
  // The handlers hold a Ref and test it on each call instead of capturing a bare this.
  Ref<SocialGamingNetwork> self = this;
  _fetchSuccessId = callbacks->onFetchSavedGamesSuccess.Subscribe([self](const std::string& response) {
    if (SocialGamingNetwork* network = self.get()) network->CloudSync_FetchSuccess(response);
  });
  _fetchFailedId = callbacks->onFetchSavedGamesFailed.Subscribe([self](const std::string& response) {
    if (SocialGamingNetwork* network = self.get()) network->CloudSync_FetchFailed(response);
  });
}

void SocialGamingNetwork::UnsubscribeFetchEvents() {
  CloudStoragePluginCallbacks* callbacks = _pluginCallbacks.get();
  if (callbacks == nullptr) return;
  callbacks->onFetchSavedGamesSuccess.Unsubscribe(_fetchSuccessId);
  callbacks->onFetchSavedGamesFailed.Unsubscribe(_fetchFailedId);
}

void SocialGamingNetwork::Authenticate() {
  // The dummy provider never sets initialized, so its Authenticate is not reached from here and no
  // sign-in result is raised.
  if (_gamingNetworkProvider && _gamingNetworkProvider->isInitialized()) _gamingNetworkProvider->Authenticate();
}

void SocialGamingNetwork::SignOut() {
  if (_gamingNetworkProvider && _gamingNetworkProvider->isInitialized()) _gamingNetworkProvider->SignOut();
}

bool SocialGamingNetwork::IsAuthenticated() const {
  return _gamingNetworkProvider && _gamingNetworkProvider->isInitialized() && _gamingNetworkProvider->IsAuthenticated();
}

bool SocialGamingNetwork::CanSaveToCloud() const {
  return _gamingNetworkProvider && _gamingNetworkProvider->isInitialized() && _gamingNetworkProvider->CanSaveToCloud();
}

int SocialGamingNetwork::RegisterAuthenticationCallback(std::function<void(bool)> callback) {
  // Subscription ids start at 1, so the 0 given without a provider matches no handler when it is
  // passed to UnRegisterAuthenticationCallback.
  return _gamingNetworkProvider ? _gamingNetworkProvider->OnAuthenticated.Subscribe(std::move(callback)) : 0;
}

void SocialGamingNetwork::UnRegisterAuthenticationCallback(int id) {
  if (_gamingNetworkProvider) _gamingNetworkProvider->OnAuthenticated.Unsubscribe(id);
}

void SocialGamingNetwork::SaveToCloud(const std::string& name, const std::string& localSavePath) {
  if (_cloudStorage) _cloudStorage->SaveToCloud(name, localSavePath);
}

void SocialGamingNetwork::LoadFromCloud(const std::string& name) {
  if (_cloudStorage) _cloudStorage->LoadFromCloud(name);
}

void SocialGamingNetwork::FetchSavedGame() {
  if (_cloudStorage) _cloudStorage->FetchSavedGames();
}

void SocialGamingNetwork::ResolveConflicts(const std::string& name, const std::string& localSavePath) {
  if (_cloudStorage) _cloudStorage->ResolveConflicts(name, localSavePath);
}

void SocialGamingNetwork::DeleteSavedGame(const std::string& name) {
  if (_cloudStorage) _cloudStorage->DeleteSavedGame(name);
}

void SocialGamingNetwork::CloudSync_FetchSuccess(const std::string& response) {
  (void)response;
  // Success and failure both end the fetch, so a failed one does not leave the storage marked as
  // fetching.
  if (_cloudStorage) _cloudStorage->SetFetching(false);
}

void SocialGamingNetwork::CloudSync_FetchFailed(const std::string& response) {
  (void)response;
  if (_cloudStorage) _cloudStorage->SetFetching(false);
}

std::unique_ptr<CloudSavedGameContainer> SocialGamingNetwork::ParseFetchedSavedGames(const std::string& json) {
  if (json.empty()) return nullptr;
  auto container = std::make_unique<CloudSavedGameContainer>();
  // The partly filled container is discarded when the text cannot be read.
  if (!FromJsonOverwrite(json, *container)) return nullptr;
  return container;
}
