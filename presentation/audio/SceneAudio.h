#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/services/Service.h"

// Which sound banks a level's scenes need.
struct SoundbankToScenes {
  std::string soundbankName;
  std::vector<std::string> scenePaths;  // the scenes that need the bank
};
BOOST_DESCRIBE_STRUCT(SoundbankToScenes, (), (soundbankName, scenePaths))

// The per-scene sound component: the scene's default sound object, its start and stop events and its banks.
class SceneAudio : public Service<SceneAudio> {
 public:
  std::string startEvent;
  std::string stopEvent;
  std::vector<SoundbankToScenes> soundBankMap;

  // The first call of the run also posts "game_startup" first.
  void SendStartEvent();
  void SendStopEvent();
  static void ResetPauseMenuAudioState();
  // Loads, in map order, every bank the map gives for the path that is not loaded yet.
  void LoadAudioForScene(const std::string& scenePath);
  std::vector<std::string> GetSoundbanksForScene(const std::string& scenePath) const;
  // The level banks loaded in this run, in load order.
  static const std::vector<std::string>& loadedLevelBanks();
  // A fresh run (tests).
  static void ResetRunState();
};

BOOST_DESCRIBE_STRUCT(SceneAudio, (), (startEvent, stopEvent, soundBankMap))
