#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Prelude.h"
#include "engine/audio/AudioEngine.h"

// The one door through which the game makes sound: events posted on scene objects, game parameters,
// switches, and the list of objects used as emitters in the current scene.
class AudioEventManager {
 public:
  // Adds the object once, then gives it the current send (every call).
  static void RegisterObject(GameObject* object);
  // No object: the scene's sound object. Registers the object even for an empty name, which posts nothing.
  static void PostEvent(std::string_view eventName, GameObject* object = nullptr);
  static void PostRTPC(std::string_view parameter, float value, GameObject* object);
  static void PostRTPCGlobal(std::string_view parameter, float value);
  static void SetSwitch(std::string_view group, std::string_view state, GameObject* object);
  static void SetSendBus(std::string_view busName);
  static void SwitchSendBusOnSceneObjects();
  // Empties the registered list; stops no sound.
  static void StopAudio();
  static void StopAudio(GameObject* object);

#ifdef BRISEL_DEVELOPER
  // Developer log hooks for events, game parameters and switches: each reads its switch and writes nothing,
  // and no operation calls them.
  static void LogEvent(std::string_view eventName, GameObject* object);
  static void LogRTPC(std::string_view parameter, float value, GameObject* object);
  static void LogSwitch(std::string_view group, std::string_view state, GameObject* object);
#endif

  static std::vector<GameObject*> registeredObjects();
  // Event name to the scaled time of its last posting.
  static const std::unordered_map<std::string, float>& recentEvents();
  // Forgets everything (tests; a run starts empty).
  static void ResetState();
};
