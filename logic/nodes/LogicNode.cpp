/*
 * Folds the conditions into one bool, starting from true for And and false for Or, so the first
 * condition alone settles the starting result.
 */
#include "logic/nodes/LogicNode.h"

namespace GameLogic {

bool LogicNode::Evaluate() {
  bool result = operation == LogicalOperation::And;
  const std::string context = gameObject()->name;
  for (BooleanMethodCondition& condition : variables) {
    const bool value = condition.Evaluate(context);
    result = operation == LogicalOperation::And ? (result && value) : (result || value);
  }
  return result;
}

}  // namespace GameLogic
