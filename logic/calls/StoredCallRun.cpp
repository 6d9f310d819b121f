/*
 * Invokes an operation for a node and sees to it that the node ends. An ordinary operation
 * finishes the node at once; one that returns a routine goes to StartNodeRoutine, whose result
 * decides who finishes it.
 */
#include "logic/calls/StoredCallRun.h"

#include "core/logging/D.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/calls/NodeRoutine.h"

namespace GameLogic {

void RunStoredCall(TaskNode& node, Component& component, const MethodInfo& method, const std::vector<Value>& args) {
  CallResult result = method.invoke(component, args);
  if (!result.called) {
    // The invoker has logged which argument did not fit.
    node.status = Node::Status::Error;
    node.Finish();
    return;
  }
  if (method.returnKind != ReturnKind::Routine) {
    node.Finish();
    return;
  }
  switch (StartNodeRoutine(node, RoutineHostFor(node), &component, std::move(result.routine))) {
    case NodeRoutineStart::Finished:
    // The relay has finished the node or will do so later; finishing it here would cut a running
    // routine's node short.
    case NodeRoutineStart::Running:
      break;
    case NodeRoutineStart::LeftRunning:
      D::Error("Startup", "CANT FAST_FORWARD INENUMERATOR " + component.gameObject()->name + ":" +
                              TypeNameOf(component) + ":" + method.name);
      node.Finish();
      break;
    case NodeRoutineStart::NotStarted:
      node.status = Node::Status::Error;
      node.Finish();
      break;
  }
}

}  // namespace GameLogic
