#include "core/levels/SceneLoader.h"

#include "core/levels/LoadingScene.h"
#include "engine/content/SceneManager.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"

void SceneLoader::LoadSingleScene(const std::string& sceneName, bool showLoadingScene) {
  if (SceneAudio::IsValid()) {
    SceneAudio::Instance()->SendStopEvent();
    AudioEventManager::StopAudio();
  }
  if (showLoadingScene) {
    LoadingScene::nextSceneToLoad = sceneName;
    SceneManager::LoadScene(LoadingScene::SceneName);
    return;
  }
  // The engine keeps no unused assets between scenes, so there is nothing to release first.
  SceneManager::LoadScene(sceneName);
}
