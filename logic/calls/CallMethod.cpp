/*
 * Prepares a stored call when the node is initialised and performs it on execution. OnInit
 * resolves the operation before making the argument values, because resolving can append arguments
 * that those values must include. OnExecute passes both to RunStoredCall, which takes over
 * finishing the node.
 */
#include "logic/calls/CallMethod.h"

#include "core/logging/D.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/calls/StoredCallRun.h"
#include "logic/nodes/Sequencer.h"

namespace GameLogic {

void CallMethod::OnInit() {
  if (!methodSerializer.ValidateAndFixMethodInfo())
    D::Error("Sequencer",
             "Couldn't automatically upgrade CallMethod related to method name: " + methodSerializer.methodName,
             sequencer.get());
  if (methodSerializer.targetMethod() != nullptr) methodSerializer.SetParameterObjects();
}

void CallMethod::OnExecute() {
  const MethodInfo* method = methodSerializer.targetMethod();
  Component* component = methodSerializer.component.get();
  // The component is checked besides the method, since the resolved method stays cached even when
  // the component is gone.
  if (targetObject.get() == nullptr || method == nullptr || component == nullptr) {
    status = Status::Error;
    Finish();
    return;
  }
  RunStoredCall(*this, *component, *method, methodSerializer.parameterObjects());
}

std::string CallMethod::info() const {
  if (const GameObject* target = targetObject.get(); target != nullptr && !methodSerializer.methodName.empty())
    return target->name + " > " + methodSerializer.methodName;
  if (!name.empty()) return name;
  return "Call Method";
}

}  // namespace GameLogic
