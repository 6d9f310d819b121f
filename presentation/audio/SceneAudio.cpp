#include "presentation/audio/SceneAudio.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

struct RunState {
  std::vector<std::string> loadedBanks;
  bool startupSent = false;
};

RunState& Run() {
  static RunState state;
  return state;
}

}  // namespace

void SceneAudio::SendStartEvent() {
  if (!Run().startupSent) {
    Run().startupSent = true;
    AudioEventManager::PostEvent("game_startup", gameObject());
  }
  AudioEventManager::PostEvent(startEvent, gameObject());
}

void SceneAudio::SendStopEvent() { AudioEventManager::PostEvent(stopEvent, gameObject()); }

void SceneAudio::ResetPauseMenuAudioState() { AudioEventManager::PostEvent("game_pause_state_initialise"); }

std::vector<std::string> SceneAudio::GetSoundbanksForScene(const std::string& scenePath) const {
  std::vector<std::string> banks;
  for (const SoundbankToScenes& entry : soundBankMap)
    if (std::find(entry.scenePaths.begin(), entry.scenePaths.end(), scenePath) != entry.scenePaths.end())
      banks.push_back(entry.soundbankName);
  return banks;
}

void SceneAudio::LoadAudioForScene(const std::string& scenePath) {
  auto& loaded = Run().loadedBanks;
  for (const std::string& bank : GetSoundbanksForScene(scenePath)) {
    if (std::find(loaded.begin(), loaded.end(), bank) != loaded.end()) continue;
    AudioEngine::LoadBank(bank);
    loaded.push_back(bank);
  }
}

const std::vector<std::string>& SceneAudio::loadedLevelBanks() { return Run().loadedBanks; }

void SceneAudio::ResetRunState() { Run() = RunState{}; }
