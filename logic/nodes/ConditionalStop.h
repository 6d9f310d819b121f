#pragma once

#include "logic/nodes/LogicNode.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Ends its branch (status Stop) when its condition says so.
class ConditionalStop : public TaskNode {
 public:
  enum class Behaviour { Continue = 0, Stop = 1 };

  Ref<LogicNode> condition;
  Behaviour behaviour = Behaviour::Continue;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return behaviour == Behaviour::Stop ? "Stop IF" : "Continue IF"; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(ConditionalStop::Behaviour, Continue, Stop)
BOOST_DESCRIBE_STRUCT(ConditionalStop, (), (condition, behaviour))
}  // namespace GameLogic
