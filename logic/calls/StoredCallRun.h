#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Runs a resolved stored call for its node: an operation that gives a routine keeps the node running until the
// routine ends (while fast-forwarding it gets two steps inside the call, and one that goes on is logged and
// left running as the node finishes); any other finishes the node at once. Arguments that do not fit end the
// node in Error.
void RunStoredCall(TaskNode& node, Component& component, const MethodInfo& method, const std::vector<Value>& args);

}  // namespace GameLogic
