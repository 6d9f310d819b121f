/*
 * Turns the totem's touched flag into a glow level on material copies, made in Initialise and
 * stepped by each Tick while enabled.
 */
#include "characters/totem/DoortemGlow.h"

#include "characters/totem/TotemCharacter.h"

void DoortemGlow::Initialise(TotemCharacter* totem) {
  _doortem = totem;
  if (!enabled || totem == nullptr) return;
  _copies.Reserve(5);
  Transform* root = transformToSearch.get();
  _copies.InstantiateGlowMaterials(root != nullptr ? root : totem->transform());
}

void DoortemGlow::Tick() {
  if (!enabled) return;
  const TotemCharacter* totem = _doortem.get();
  // A totem that is gone counts as untouched.
  _copies.Step((totem != nullptr && totem->touched) || _forceGlow, fadeSpeed);
}
