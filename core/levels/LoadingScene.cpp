/*
 * Carries the player from one scene to the next while cloud progress is fetched alongside. Start
 * begins the cloud fetch, or the sign-in that leads to it, then either starts the text fade or
 * loads the next scene directly. After the fade, Update starts a background load and asks
 * DecideSwitch on each frame whether to wait, switch, or merge cloud data first. Cloud loading and
 * merging happen only on the way to the front end.
 */
#include "core/levels/LoadingScene.h"

#include "core/cloud/MandalaCloudSync.h"
#include "core/cloud/PlayerProgressCloudSync.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/progress/PlayerProgressService.h"
#include "frontend/text/TextFader.h"

// The requests are static and would otherwise leak into the next scene change; nextSceneToLoad is
// left as it is.
void LoadingScene::ResetState() {
  cameraColor = Color::black;
  textEnabled = true;
  attemptSignIn = false;
}

// With waits of 1 s and 5 s and the load at 0.9: at 0.5 s it waits; at 2 s it switches if no cloud
// load was made, waits if one is busy, and merges if it is done; at 5 s it merges even if still
// busy. A load below 0.9 waits however much time has passed.
LoadingScene::SwitchStep LoadingScene::DecideSwitch(float elapsed, float progress, float minimumWait, float maximumWait,
                                                    bool cloudLoadMade, bool cloudBusy) {
  if (elapsed < minimumWait || progress < 0.9f) return SwitchStep::Wait;
  if (elapsed < maximumWait) {
    if (!cloudLoadMade) return SwitchStep::Switch;
    if (cloudBusy) return SwitchStep::Wait;
  }
  return cloudLoadMade ? SwitchStep::MergeAndSwitch : SwitchStep::Switch;
}

void LoadingScene::Start() {
  if (attemptSignIn) {
    // Cleared before use because the flag is static: left set, it would request a sign-in on the
    // next load too.
    attemptSignIn = false;
    if (SocialGamingNetwork::IsValid()) {
      SocialGamingNetwork* network = SocialGamingNetwork::Instance();
      // Whatever the sign-in answers, the fetch step follows; it does nothing when the cloud is closed.
      Ref<LoadingScene> self = this;
      network->RegisterAuthenticationCallback([self](bool) {
        if (LoadingScene* scene = self.get()) scene->CloudFetch();
      });
      network->Authenticate();
    }
  } else {
    CloudFetch();
  }

  _shownColor = cameraColor;
  if (textEnabled) {
    _textFader = loadingText != nullptr ? loadingText->GetComponent<TextFader>() : nullptr;
    if (_textFader == nullptr) {
      D::Error("Loading", "The loading text has no TextFader; loading without it", this);
    } else {
      _textFader->StartFade();
      _state = LoadingSceneState::TextFadingIn;
      return;
    }
  }
  // Reached when the text is off or has no fader. This state makes the switch in Update do
  // nothing, so no second load is started.
  _state = LoadingSceneState::DirectLoad;
  _hasSwitchedToNextScene = true;
  SceneManager::LoadScene(nextSceneToLoad);
}

void LoadingScene::Update() {
  // Tried every frame until the cloud is open and no fetch is running, then done once. The flag is
  // set even when CloudLoad had nothing to do for this scene. It runs ahead of the state switch,
  // so the busy check below already sees a load begun in this frame.
  if (!_hasLoadedFromCloud) {
    SocialGamingNetwork* network = SocialGamingNetwork::IsValid() ? SocialGamingNetwork::Instance() : nullptr;
    if (network != nullptr && network->CanSaveToCloud() && network->cloudStorage() != nullptr &&
        !network->cloudStorage()->IsFetching()) {
      CloudLoad();
      _hasLoadedFromCloud = true;
    }
  }

  switch (_state) {
    case LoadingSceneState::DirectLoad:
      return;
    case LoadingSceneState::TextFadingIn:
      if (_textFader != nullptr && _textFader->fading) return;
      _loadOperation = SceneManager::LoadSceneAsync(nextSceneToLoad);
      if (_loadOperation == nullptr) {
        // Not in the build: nothing will ever load, so stay on this screen rather than spin.
        D::Error("Loading", "Cannot load", nextSceneToLoad, this);
        _state = LoadingSceneState::DirectLoad;
        return;
      }
      // Keeps the loaded scene from taking over by itself; SwitchToNextScene lifts this once the
      // switch rule agrees.
      _loadOperation->allowSceneActivation = false;
      // The waits count from the start of the background load, so the text's fade-in time comes on
      // top of them.
      _elapsedWaitTime = 0.0f;
      _state = LoadingSceneState::Loading;
      return;
    case LoadingSceneState::Loading: {
      if (_hasSwitchedToNextScene) return;
      _elapsedWaitTime += Time::deltaTime();
      const SwitchStep step = DecideSwitch(_elapsedWaitTime, _loadOperation->progress, _minimumWaitTime,
                                           _maximumWaitTime, _hasLoadedFromCloud, CloudBusy());
      if (step == SwitchStep::Wait) return;
      // The merge has to be started before activation is allowed, while this scene is still in
      // charge.
      if (step == SwitchStep::MergeAndSwitch) CloudMerge();
      SwitchToNextScene();
      return;
    }
  }
}

void LoadingScene::SwitchToNextScene() {
  _loadOperation->allowSceneActivation = true;
  // Stops further decisions in Update, so a merge is not repeated while the new scene activates.
  _hasSwitchedToNextScene = true;
}

void LoadingScene::CloudFetch() {
  if (!SocialGamingNetwork::IsValid()) return;
  SocialGamingNetwork* network = SocialGamingNetwork::Instance();
  if (network->CanSaveToCloud()) network->FetchSavedGame();
}

bool LoadingScene::NextSceneIsFrontEnd() const {
  // The requested scene may be given as the full path or as part of it: "FrontEnd" is found within
  // "Scenes/FrontEnd.unity".
  return levelMap != nullptr && levelMap->frontEnd.find(nextSceneToLoad) != std::string::npos;
}

void LoadingScene::CloudLoad() {
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr || !NextSceneIsFrontEnd()) return;
  if (PlayerProgressCloudSync* sync = progress->playerProgressCloudSync()) sync->LoadFromCloud();
  if (MandalaCloudSync* sync = progress->mandalaCloudSync()) sync->LoadFromCloud();
}

bool LoadingScene::CloudBusy() const {
  PlayerProgressService* progress = PlayerProgressService::Instance();
  // Not being busy for other scenes means cloud work delays only the way to the front end.
  if (progress == nullptr || !NextSceneIsFrontEnd()) return false;
  const PlayerProgressCloudSync* progressSync = progress->playerProgressCloudSync();
  const MandalaCloudSync* mandalaSync = progress->mandalaCloudSync();
  return (progressSync != nullptr && progressSync->IsBusy()) || (mandalaSync != nullptr && mandalaSync->IsBusy());
}

void LoadingScene::CloudMerge() {
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr || !NextSceneIsFrontEnd()) return;
  if (PlayerProgressCloudSync* sync = progress->playerProgressCloudSync()) sync->SaveAndMerge();
  if (MandalaCloudSync* sync = progress->mandalaCloudSync()) sync->SaveAndMerge();
}
