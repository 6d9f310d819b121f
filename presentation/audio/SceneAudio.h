#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/services/Service.h"
#include "presentation/audio/SoundbankMap.h"

// The per-scene sound component: the scene's default sound object, its send bus, its start and stop events,
// and its sound banks. The global bank loads once per run; each scene's banks load before the scene does, and
// those the new scene does not need unload `UnloadDelay` seconds after its component wakes.
class SceneAudio : public Service<SceneAudio> {
 public:
  static constexpr const char* GLOBAL_BANK = "Brisel_Global.bnk";
  static constexpr const char* STARTUP_EVENT = "game_startup";
  static constexpr const char* PAUSE_STATE_INITIALISE_EVENT = "game_pause_state_initialise";

  std::string startEvent;
  std::string stopEvent;
  std::string defaultSendBus;
  float UnloadDelay = 4.0f;  // seconds after waking
  Ref<SoundbankMap> soundBankMap;
  bool decodeBanks = false;  // handed to every bank load
  bool saveDecodedBanks = false;

  void Awake() override;
  void Update() override;

  // The first call of the run posts "game_startup" first.
  void SendStartEvent();
  void SendStopEvent();
  static void ResetPauseMenuAudioState();
  // Loads, in map order, every bank the map gives for the path that is not loaded yet.
  void LoadAudioForScene(const std::string& scenePath);
  // A bank once for each of its scene lists that holds the path, in map order.
  std::vector<std::string> GetSoundbanksForScene(const std::string& scenePath) const;
  // Unloads every loaded level bank that the path does not need.
  void UnloadExpiredSoundbanks(const std::string& scenePath);
  // Stops the sounds of every mover and every character's footsteps in the scene (for scripts).
  void StopLevelAudio();

  // The level banks loaded in this run, in load order; the global bank is never among them.
  static const std::vector<std::string>& loadedLevelBanks();
  // A fresh run (tests).
  static void ResetRunState();

 private:
  float _unloadTimer = 0.0f;
  bool _unloaded = false;
};

BOOST_DESCRIBE_STRUCT(SceneAudio, (),
                      (startEvent, stopEvent, defaultSendBus, UnloadDelay, soundBankMap, decodeBanks, saveDecodedBanks))
