/*
 * Takes the game from its first frame to its first scene. Start puts the text service in place and
 * asks for the application data if it is not verified. Update then moves on one step per frame: it
 * waits for the data, builds the process-wide objects, and on the following frame loads the first
 * scene. The static flags record which steps are done, so a second GameStart in a later scene does
 * not repeat them.
 */
#include "core/startup/GameStart.h"

#include "core/cloud/CloudStoragePluginCallbacks.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LoadingScene.h"
#include "core/levels/SceneLoader.h"
#include "core/progress/PlayerProgressService.h"
#include "core/startup/BuildInfo.h"
#include "core/startup/DisplaySettings.h"
#include "frontend/text/GameTextService.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/share/SocialNetworkService.h"
#include "presentation/camera/CameraListener.h"

namespace {
constexpr const char* kCategory = "Startup";
}

void GameStart::ResetRunState() {
  FASTFORWARD = false;
  firstUpdateRun = false;
  firstSceneLoaded = false;
}

// Looks the object up by name first, so Start and FirstGameUpdate work on the same one.
GameObject* GameStart::FindOrCreateGlobalComponents() {
  if (GameObject* global = GameObject::Find(GLOBAL_COMPONENTS_NAME)) return global;
  return GameObject::Create(GLOBAL_COMPONENTS_NAME);
}

// May be called again for the same object: an existing service is left alone, which also keeps the
// language list from being filled twice.
void GameStart::AddTextService(GameObject* global) {
  if (global->GetComponent<GameTextService>() != nullptr) return;
  auto* text = global->AddComponent<GameTextService>();
  for (TextLanguage language : {TextLanguage::ChineseSimplified, TextLanguage::ChineseTraditional,
                                TextLanguage::Japanese, TextLanguage::Korean, TextLanguage::Hindi, TextLanguage::Thai})
    text->nonBoldingLanguages.push_back(language);
}

void GameStart::Start() {
  appDataVerifier->Init();
  AddTextService(FindOrCreateGlobalComponents());
  if (!appDataVerifier->AppDataVerified()) appDataVerifier->DownloadAppData();
}

void GameStart::Update() {
  // Until the data is verified, the verifier gets the frame and nothing below runs.
  if (!appDataVerifier->AppDataVerified()) {
    appDataVerifier->Update();
    return;
  }
  if (!firstUpdateRun) {
    FirstGameUpdate();
    return;
  }
  if (!firstSceneLoaded) {
    // Set before the load, so a choice that ends in an error is not tried again on every frame.
    firstSceneLoaded = true;
    LoadFirstScene();
  }
}

void GameStart::OnDestroy() { appDataVerifier->Destroy(); }

void GameStart::FirstGameUpdate() {
  // Apart from the text service, the components below are added without checking for an existing
  // one; this flag is what keeps them from being added twice.
  firstUpdateRun = true;
  if (Component* initializer = audioInitializer.get(); initializer != nullptr && !initializer->isActiveAndEnabled())
    initializer->SetEnabled(true);
  SetFrameRateForDevice();

  GameObject* global = FindOrCreateGlobalComponents();
  global->AddComponent<GameAnalytics>();
  global->AddComponent<TimeTracker>();
  AddTextService(global);
  global->AddComponent<CloudStoragePluginCallbacks>();
  global->AddComponent<SocialGamingNetwork>();
  global->AddComponent<PlayerProgressService>();
  global->AddComponent<SocialNetworkService>();
  // Without this the object would go with the current scene when the next one is loaded, taking
  // its services with it. The listener below needs it for the same reason.
  DontDestroyOnLoad(global);

  // The audio engine hears from this object; it rides the level camera.
  GameObject* listener = GameObject::Create(AUDIO_LISTENER_NAME);
  listener->AddComponent<CameraListener>();
  DontDestroyOnLoad(listener);

  DisplaySettings::sleepTimeout = DisplaySettings::NEVER_SLEEP;
}

void GameStart::SetFrameRateForDevice() { DisplaySettings::targetFrameRate = 60; }

// Each case returns once it has asked for a scene, so the order of the blocks is the order of
// preference. It is static and SplashVideoLogic calls it too, so it uses no GameStart instance.
void GameStart::LoadFirstScene() {
  GameFlowService* flow = GameFlowService::Instance();
  LevelMap* map = flow != nullptr ? flow->levelMap.get() : nullptr;
  if (map == nullptr) {
    D::Error(kCategory, "The first scene needs a GameFlowService with a level map; nothing to load");
    return;
  }
  if (!map->splashScreen.empty()) {
    SceneLoader::LoadSingleScene(map->splashScreen, true);
    return;
  }
  if (!map->loginScene.empty()) {
    LoadingScene::textEnabled = true;
    SceneLoader::LoadSingleScene(map->loginScene, false);
    return;
  }
  SceneList* first = map->sceneLists.empty() ? nullptr : map->sceneLists.front().get();
  if (first != nullptr) {
    PlayerProgressService* progress = PlayerProgressService::Instance();
    if (progress == nullptr) {
      // There is no return here: control leaves the if chain and goes on to the front end, as it
      // does for a completed first level or an empty list.
      D::Error(kCategory, "There is no PlayerProgressService to start the first level with; loading the front end");
    } else if (!progress->IsLevelComplete(first->levelName())) {
      progress->UnlockLevel(*first);
      // Starting over would delete the resume files and progress of a first level left part-way.
      if (progress->HasLevelProgress(*first))
        flow->ResumeSceneList(*first);
      else
        flow->StartSceneList(*first);
      return;
    }
  }
  const Keelset::BuildInfo* build = Keelset::BuildInfo::Current();
  if (build == nullptr || build->levelNames.empty()) {
    D::Error(kCategory, build == nullptr ? "BuildInfo is missing;" : "BuildInfo lists no scenes;",
             "loading the front end", map->frontEnd);
    // With no build list to translate the path, the map's own front-end value goes to the loader
    // as it is.
    SceneLoader::LoadSingleScene(map->frontEnd, true);
    return;
  }
  std::size_t index = 0;
  // The map holds the front end as a path while the loader is given a name, so the position in
  // levelPaths picks the entry in levelNames: a match at levelPaths[2] loads levelNames[2].
  // Without a match the index stays 0, the first scene of the build. Testing both sizes keeps the
  // index valid for levelNames even if the lists differ in length.
  for (std::size_t i = 0; i < build->levelPaths.size() && i < build->levelNames.size(); ++i)
    if (build->levelPaths[i] == map->frontEnd) {
      index = i;
      break;
    }
  SceneLoader::LoadSingleScene(build->levelNames[index], true);
}
