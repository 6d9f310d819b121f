/*
 * Keeps the emitters, the current send and the times of recent events in one static state, and
 * passes sound calls on to AudioEngine. Posting an event registers its object first, which also
 * gives that object the current send.
 */
#include "presentation/audio/AudioEventManager.h"

#include <algorithm>

#include "presentation/audio/SceneAudio.h"

#ifdef BRISEL_DEVELOPER
#include "devtools/DebugSettings.h"
#endif

namespace {

struct State {
  std::vector<Ref<GameObject>> registered;
  std::vector<AuxSend> sends;
  std::unordered_map<std::string, float> recentEvents;
};

// The state is built on first use, so calls made during static initialisation find it ready.
State& S() {
  static State state;
  return state;
}

}  // namespace

void AudioEventManager::RegisterObject(GameObject* object) {
  if (object == nullptr) return;
  auto& registered = S().registered;
  // Compares live pointers, so posting repeatedly on one object keeps a single entry.
  if (std::none_of(registered.begin(), registered.end(), [object](const Ref<GameObject>& r) { return r.get() == object; }))
    registered.emplace_back(object);
  AudioEngine::SetAuxSends(object, S().sends);
}

void AudioEventManager::PostEvent(std::string_view eventName, GameObject* object) {
  if (object == nullptr) {
    SceneAudio* sceneAudio = SceneAudio::Instance();  // logs the missing service
    if (sceneAudio == nullptr) return;
    object = sceneAudio->gameObject();
  }
  RegisterObject(object);
  if (eventName.empty()) return;
  // A repeated name overwrites its earlier time.
  S().recentEvents[std::string(eventName)] = Time::time();
  AudioEngine::PostEvent(eventName, object);
}

void AudioEventManager::PostRTPC(std::string_view parameter, float value, GameObject* object) {
  if (parameter.empty()) return;
  AudioEngine::SetParameter(parameter, value, object);
}

void AudioEventManager::PostRTPCGlobal(std::string_view parameter, float value) {
  if (parameter.empty()) return;
  AudioEngine::SetGlobalParameter(parameter, value);
}

void AudioEventManager::SetSwitch(std::string_view group, std::string_view state, GameObject* object) {
  if (group.empty() || state.empty()) return;
  AudioEngine::SetSwitch(group, state, object);
}

// Replaces the send list with one bus at level 1.0. Objects registered afterwards receive it at
// once; those already in the list keep their old send until SwitchSendBusOnSceneObjects runs or
// they are registered again.
void AudioEventManager::SetSendBus(std::string_view busName) { S().sends = {AuxSend{AudioEngine::IdOf(busName), 1.0f}}; }

void AudioEventManager::SwitchSendBusOnSceneObjects() {
  for (const Ref<GameObject>& object : S().registered)
    if (GameObject* live = object.get()) AudioEngine::SetAuxSends(live, S().sends);
}

// The send and the recent event times survive this; ResetState clears them as well.
void AudioEventManager::StopAudio() { S().registered.clear(); }

void AudioEventManager::StopAudio(GameObject* object) {
  if (object != nullptr) AudioEngine::StopAll(object);
}

#ifdef BRISEL_DEVELOPER
// The switches are read, but the facade writes no log lines.
void AudioEventManager::LogEvent(std::string_view, GameObject*) { static_cast<void>(DebugSettings::AudioShowEventLogs()); }

void AudioEventManager::LogRTPC(std::string_view, float, GameObject*) {
  static_cast<void>(DebugSettings::AudioShowRtpcLogs());
}

void AudioEventManager::LogSwitch(std::string_view, std::string_view, GameObject*) {
  static_cast<void>(DebugSettings::AudioShowSwitchLogs());
}
#endif

// Returns a new list without the entries whose object is gone, so changing it does not touch the
// registered list.
std::vector<GameObject*> AudioEventManager::registeredObjects() {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& object : S().registered)
    if (GameObject* live = object.get()) out.push_back(live);
  return out;
}

// The reference shows the live map: later posts appear in it, and ResetState empties it.
const std::unordered_map<std::string, float>& AudioEventManager::recentEvents() { return S().recentEvents; }

void AudioEventManager::ResetState() { S() = State{}; }
