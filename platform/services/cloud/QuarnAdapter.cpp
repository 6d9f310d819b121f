/*
 * Keeps the game's view of the cloud session: it starts the client, caches the two services and
 * holds flags for the rest of the game to read. InitQuarn subscribes to the client's events; from
 * then on state changes set isSignedIn and flush replies go on to the player progress. After
 * Reset, InitQuarn has to run again before any of this works.
 */
#include "platform/services/cloud/QuarnAdapter.h"

#include "core/logging/D.h"
#include "core/progress/PlayerProgressService.h"
#include "platform/services/cloud/ExtendService.h"
#include "platform/services/cloud/ProfileService.h"
#include "platform/services/cloud/QuarnClient.h"

QuarnAdapter& QuarnAdapter::Instance() {
  static QuarnAdapter instance;
  return instance;
}

void QuarnAdapter::InitQuarn() {
  Quarn::QuarnClient* client = Quarn::QuarnClient::Instance();
  if (_isQuarnInit || client == nullptr) return;
  _isQuarnInit = client->Initialize(Quarn::QuarnInitInfo{});
  _profileService = client->GetProfileService();
  _extendService = client->GetExtendService();
  // The lambdas hold a bare this, which stays valid because the adapter is a static.
  client->StateChangeEvent.Subscribe(
      [this](Quarn::SigningState state, const Quarn::QuarnResult& result) { OnGameStateChange(state, result); });
  if (_profileService != nullptr)
    _profileService->FlushRemoteDataEvent.Subscribe(
        [this](const Quarn::FlushDataResponseInfo& info) { OnGameCloudFlush(info); });
  D::Log("china-quarn", "实例化完成<<<<<<<<<<");
}

void QuarnAdapter::OnGameStateChange(Quarn::SigningState state, const Quarn::QuarnResult& result) {
  D::Log("OnGameStateChange: " + std::string(result.IsSuccess() ? "True" : "False") + ",state:" + ToText(state));
  // SignedIn arriving with Timeout gives false, and a later SigningIn clears an earlier true.
  isSignedIn = state == Quarn::SigningState::SignedIn && result.IsSuccess();
}

void QuarnAdapter::OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info) {
  if (PlayerProgressService* progress = PlayerProgressService::Instance()) progress->OnGameCloudFlush(info);
}

void QuarnAdapter::MultiAccount(bool switchAccount) {
  D::Log("china-quarn MultiAccount", switchAccount ? "True" : "False");
  _lastAccountSwitchAnswer = switchAccount;
}

void QuarnAdapter::Logout() {
  D::Log("china-quarn Logout");
  // Instance would create a client if there were none, so it is asked only after initialisation.
  if (_isQuarnInit)
    if (Quarn::QuarnClient* client = Quarn::QuarnClient::Instance()) client->SignOut();
  // Cleared at once, without waiting for the sign-out reply.
  isSignedIn = false;
}

#ifdef BRISEL_DEVELOPER
void QuarnAdapter::TestInstruction() {
  D::Log("防沉迷指令强制下线");
  canEnterGame = false;
  canContinueGame = false;
  if (InstrutionCallBack) InstrutionCallBack("TestInstruction", "TestInstruction");
}
#endif

void QuarnAdapter::Reset() {
  canEnterGame = true;
  canContinueGame = true;
  InstrutionCallBack = nullptr;
  _lastAccountSwitchAnswer.reset();
  isSignedIn = false;
  _isQuarnInit = false;
  _profileService = nullptr;
  _extendService = nullptr;
  // Comes after the cached pointers are cleared because it destroys the services they point to,
  // along with the subscriptions.
  Quarn::QuarnClient::ResetForNewRun();
}
