/*
 * Gathers a mover's glowing materials once in Initialise, then passes its held state to the copies
 * on each Tick.
 */
#include "movers/feedback/MoverGlow.h"

#include "movers/mover/Mover.h"

void MoverGlow::Initialise(Mover* mover) {
  _mover = mover;
  if (!enabled || mover == nullptr) return;
  _copies.Reserve(5);
  Transform* root = transformToSearch.get();
  InstantiateGlowMaterials(root != nullptr ? root : mover->transform());
  // Search roots may overlap, since copies already in place are recognised and left alone.
  for (const Ref<Transform>& extra : additionalSearchTransforms)
    if (Transform* live = extra.get()) InstantiateGlowMaterials(live);
}

void MoverGlow::Tick() {
  if (!enabled) return;
  const Mover* mover = _mover.get();
  // Once the mover is gone, only a forced glow keeps the copies lit.
  _copies.Step((mover != nullptr && mover->IsControlled()) || _forceGlow, fadeSpeed);
}
