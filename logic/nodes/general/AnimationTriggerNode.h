#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Sets a trigger on an animator; the animator decides what it starts.
class AnimationTriggerNode : public TaskNode {
 public:
  Ref<Animator> animator;  // must be set
  std::string triggerToPlay;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Trigger " + triggerToPlay; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AnimationTriggerNode, (), (animator, triggerToPlay))
}  // namespace GameLogic
