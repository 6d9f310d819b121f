/*
 * Lowers a flag when its state is entered and raises it on the first update that finds the layer
 * outside a transition.
 */
#include "characters/animation/ClearResetFlag.h"

#include "engine/animation/Animator.h"

using namespace engine;

void ClearResetFlag::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)animator, (void)state, (void)layerIndex;
  cleared = false;
}

void ClearResetFlag::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)state;
  if (!animator.IsInTransition(layerIndex)) cleared = true;
}
