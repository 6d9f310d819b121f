/*
 * Switches one lamp face between its lit and unlit looks through LampObject::SwitchMaterial, so
 * the face blends just as the lamp's own parts do.
 */
#include "logic/triggers/LampFace.h"

#include "logic/triggers/LampObject.h"

void LampFace::TurnOn(float duration) {
  LampObject::SwitchMaterial(frame.get(), frameOnMaterial.get(), duration);
  LampObject::SwitchMaterial(glow.get(), glowOnMaterial.get(), duration);
  if (ParticleSystem* motes = moteParticles.get()) motes->Play();
}

void LampFace::TurnOff(float duration) {
  LampObject::SwitchMaterial(frame.get(), frameOffMaterial.get(), duration);
  LampObject::SwitchMaterial(glow.get(), glowOffMaterial.get(), duration);
  if (ParticleSystem* motes = moteParticles.get()) motes->Stop();
}
