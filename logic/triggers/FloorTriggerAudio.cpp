/*
 * Plays a sound on each change of the trigger by comparing its current flag with _triggerActive,
 * the state last heard, so a trigger that stays on is not heard again.
 */
#include "logic/triggers/FloorTriggerAudio.h"

#include "core/logging/D.h"
#include "presentation/audio/AudioEventManager.h"

void FloorTriggerAudio::Start() {
  _trigger = GetComponent<GameLogic::Trigger>();
  if (_trigger == nullptr) D::Error("Trigger", "FloorTriggerAudio finds no Trigger on its object", gameObject());
  // Taking over the state first keeps a trigger that is already on from sounding at scene start.
  ForceSyncWithTrigger();
  AudioEventManager::RegisterObject(gameObject());
}

void FloorTriggerAudio::LateUpdate() {
  const GameLogic::Trigger* trigger = _trigger.get();
  if (trigger == nullptr) return;
  if (trigger->triggered() && !_triggerActive) {
    AudioEventManager::PostEvent(onEvent, gameObject());
    _triggerActive = true;
  } else if (!trigger->triggered() && _triggerActive) {
    AudioEventManager::PostEvent(offEvent, gameObject());
    _triggerActive = false;
  }
}

void FloorTriggerAudio::ForceSyncWithTrigger() {
  if (const GameLogic::Trigger* trigger = _trigger.get()) _triggerActive = trigger->triggered();
}
