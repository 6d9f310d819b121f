/*
 * Runs a scene's audio: Awake sets the default send and loads the global bank once per run, and
 * Update later unloads the level banks that the active scene does not need. The list of loaded
 * banks and the once-only flags are static and outlive each scene's component, while the unload
 * timer belongs to the component. Start and stop events go out on this component's object.
 */
#include "presentation/audio/SceneAudio.h"

#include <algorithm>

#include "characters/presentation/CharacterLocomotionAudio.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/SceneManager.h"
#include "movers/mover/Mover.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

constexpr const char* kCategory = "Audio";

// One loaded-bank list for the whole run, which each scene's component works on in turn.
struct RunState {
  std::vector<std::string> loadedBanks;
  bool globalBankLoaded = false;
  bool startupSent = false;
};

RunState& Run() {
  static RunState state;
  return state;
}

std::string ActiveScenePath() {
  const Scene* active = SceneManager::GetActiveScene();
  return active != nullptr ? active->path() : std::string();
}

}  // namespace

void SceneAudio::Awake() {
  Service<SceneAudio>::Awake();
  // Must come before RegisterObject, which gives the object whatever send is current at that
  // moment.
  AudioEventManager::SetSendBus(defaultSendBus);
  AudioEventManager::RegisterObject(gameObject());
  if (!Run().globalBankLoaded) {
    // Set before the attempt, so a failure counts as done too.
    Run().globalBankLoaded = true;
    // A global bank that fails is not tried again: the run plays without it, as it would with it missing.
    if (!AudioEngine::LoadBank(GLOBAL_BANK, decodeBanks, saveDecodedBanks))
      D::Error(kCategory, "The global sound bank", GLOBAL_BANK, "did not load; its sounds stay silent");
    LoadAudioForScene(ActiveScenePath());
  }
  _unloadTimer = 0.0f;
  _unloaded = false;
}

void SceneAudio::Update() {
  _unloadTimer += Time::deltaTime();
  // Expired banks stay loaded until the delay has passed; the flag then limits the clean-up to
  // once per Awake.
  if (_unloaded || _unloadTimer < UnloadDelay) return;
  _unloaded = true;
  UnloadExpiredSoundbanks(ActiveScenePath());
}

void SceneAudio::SendStartEvent() {
  // The startup event precedes the first start event of the run and is not sent again by later
  // scenes.
  if (!Run().startupSent) {
    Run().startupSent = true;
    AudioEventManager::PostEvent(STARTUP_EVENT, gameObject());
  }
  AudioEventManager::PostEvent(startEvent, gameObject());
}

void SceneAudio::SendStopEvent() { AudioEventManager::PostEvent(stopEvent, gameObject()); }

void SceneAudio::ResetPauseMenuAudioState() { AudioEventManager::PostEvent(PAUSE_STATE_INITIALISE_EVENT); }

// A bank is listed once for every scene list that contains the path, so a name can appear twice.
// LoadAudioForScene copes, since the second one is found among the loaded banks.
std::vector<std::string> SceneAudio::GetSoundbanksForScene(const std::string& scenePath) const {
  std::vector<std::string> banks;
  const SoundbankMap* map = soundBankMap.get();
  if (map == nullptr) return banks;
  for (const SoundbankToScenes& entry : map->soundbankToScenes)
    for (const Ref<SceneList>& list : entry.sceneLists)
      if (list != nullptr && list->Contains(scenePath)) banks.push_back(entry.soundbankName);
  return banks;
}

void SceneAudio::LoadAudioForScene(const std::string& scenePath) {
  auto& loaded = Run().loadedBanks;
  for (const std::string& bank : GetSoundbanksForScene(scenePath)) {
    if (std::find(loaded.begin(), loaded.end(), bank) != loaded.end()) continue;
    // Recorded only once it has loaded, so that a failed bank is neither counted as loaded nor unloaded later;
    // the next scene that needs it asks again.
    if (!AudioEngine::LoadBank(bank, decodeBanks, saveDecodedBanks)) {
      D::Error(kCategory, "Sound bank", bank, "for", scenePath, "did not load; its sounds stay silent", this);
      continue;
    }
    loaded.push_back(bank);
  }
}

// With no bank map nothing is needed, so the whole list is unloaded. The global bank is not in
// that list and stays.
void SceneAudio::UnloadExpiredSoundbanks(const std::string& scenePath) {
  const std::vector<std::string> needed = GetSoundbanksForScene(scenePath);
  auto& loaded = Run().loadedBanks;
  // The index moves on only past a kept bank, because erasing shifts the next one into its place.
  // With A, B, C loaded and B needed, A goes, B moves to 0 and is kept, and C goes at 1.
  for (std::size_t i = 0; i < loaded.size();) {
    if (std::find(needed.begin(), needed.end(), loaded[i]) != needed.end()) {
      ++i;
      continue;
    }
    AudioEngine::UnloadBank(loaded[i]);
    loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Silences the objects of movers and footsteps only; other emitters play on, and the registered
// list is unchanged.
void SceneAudio::StopLevelAudio() {
  for (Mover* mover : FindObjectsOfType<Mover>()) AudioEventManager::StopAudio(mover->gameObject());
  for (CharacterLocomotionAudio* footsteps : FindObjectsOfType<CharacterLocomotionAudio>())
    AudioEventManager::StopAudio(footsteps->gameObject());
}

const std::vector<std::string>& SceneAudio::loadedLevelBanks() { return Run().loadedBanks; }

// Clears the records without unloading a bank, so the next Awake loads the global bank again.
void SceneAudio::ResetRunState() { Run() = RunState{}; }
