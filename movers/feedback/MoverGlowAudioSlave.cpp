/*
 * Watches a mover's glow amount and posts the start event when it reaches FULL_GLOW and the stop
 * event when it falls below, with _eventActive keeping the two paired.
 */
#include "movers/feedback/MoverGlowAudioSlave.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"
#include "presentation/audio/AudioEventManager.h"

void MoverGlowAudioSlave::Start() {
  if (mover.get() == nullptr) D::Error("Movers", "MoverGlowAudioSlave has no mover; it stays silent", this);
}

void MoverGlowAudioSlave::LateUpdate() {
  // A mover that is gone counts as not glowing, so a playing sound is stopped.
  const Mover* source = mover.get();
  const float amount = source != nullptr ? source->glow.glowAmount() : 0.0f;
  // The flag limits posting to the crossings: amounts of 1, 1 and 0.97 give a start, nothing, then
  // a stop.
  if (!_eventActive && amount >= FULL_GLOW) {
    AudioEventManager::PostEvent(startEvent, gameObject());
    _eventActive = true;
  } else if (_eventActive && amount < FULL_GLOW) {
    AudioEventManager::PostEvent(stopEvent, gameObject());
    _eventActive = false;
  }
}

void MoverGlowAudioSlave::OnDestroy() {
  // Ends a sound that is still playing, as no later LateUpdate would.
  if (!_eventActive) return;
  AudioEventManager::PostEvent(stopEvent, gameObject());
  _eventActive = false;
}
