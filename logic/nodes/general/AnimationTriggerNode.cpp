/*
 * Sets the trigger and finishes in the same call, without waiting for whatever animation it
 * starts; a missing animator puts the node in Error.
 */
#include "logic/nodes/general/AnimationTriggerNode.h"

#include "core/logging/D.h"

namespace GameLogic {

void AnimationTriggerNode::OnExecute() {
  Animator* target = animator.get();
  if (target == nullptr) {
    D::Error("Sequencer", "AnimationTriggerNode has no animator for trigger", triggerToPlay, gameObject());
    status = Status::Error;
    return;
  }
  target->SetTrigger(triggerToPlay);
  Finish();
}

}  // namespace GameLogic
