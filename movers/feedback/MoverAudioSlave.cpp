/*
 * Runs a MoverAudio from this component's own callbacks, bound in Start to the source mover and
 * this object.
 */
#include "movers/feedback/MoverAudioSlave.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

void MoverAudioSlave::Start() {
  if (sourceMover.get() == nullptr) D::Error("Movers", "MoverAudioSlave has no source mover; it stays silent", this);
  moverAudio.Initialise(sourceMover.get(), gameObject());
}

void MoverAudioSlave::Update() { moverAudio.Tick(); }

void MoverAudioSlave::OnDisable() { moverAudio.StopAllSounds(); }

// Posts nothing more if OnDisable has already ended the sound.
void MoverAudioSlave::OnDestroy() { moverAudio.StopAllSounds(); }
