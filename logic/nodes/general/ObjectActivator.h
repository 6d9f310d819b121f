#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Switches a scene object on or off.
class ObjectActivator : public TaskNode {
 public:
  enum class Action { Activate = 0, Deactivate = 1 };

  Ref<GameObject> target;  // must be set
  Action action = Action::Deactivate;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(ObjectActivator::Action, Activate, Deactivate)
BOOST_DESCRIBE_STRUCT(ObjectActivator, (), (target, action))
}  // namespace GameLogic
