#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "logic/calls/BooleanMethodCondition.h"

namespace GameLogic {

// A boolean expression over conditions, read by script nodes.
class LogicNode : public Component {
 public:
  enum class LogicalOperation { And = 0, Or = 1 };

  LogicalOperation operation = LogicalOperation::And;
  std::vector<BooleanMethodCondition> variables;

  // Every condition is evaluated, also once the result is settled. Empty: true for And, false for Or.
  bool Evaluate();
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(LogicNode::LogicalOperation, And, Or)
BOOST_DESCRIBE_STRUCT(LogicNode, (), (operation, variables))
}  // namespace GameLogic
