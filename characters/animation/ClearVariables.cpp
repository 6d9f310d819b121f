/*
 * Clears the step parameters directly on the animator when a state is entered; copies cached in a
 * LocoStepAnimParams are not touched, nor is "walk".
 */
#include "characters/animation/ClearVariables.h"
#include "characters/animation/CharacterAnimatorUtility.h"
#include "engine/animation/Animator.h"

using namespace engine;

void ClearVariables::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  (void)state, (void)layerIndex;
  using Ids = CharacterAnimatorUtility;
  for (int id : {Ids::destFlat, Ids::destStairs, Ids::destLadder, Ids::currentFlat, Ids::currentStairs,
                 Ids::currentLadder, Ids::idle, Ids::upwards})
    animator.SetBool(id, false);
}
