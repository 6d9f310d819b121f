#include "logic/calls/CallMethod.h"

#include "core/logging/D.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/calls/NodeRoutine.h"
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
  if (targetObject.get() == nullptr || method == nullptr || component == nullptr) {
    status = Status::Error;
    Finish();
    return;
  }
  CallResult result = method->invoke(*component, methodSerializer.parameterObjects());
  if (!result.called) {
    // The invoker has logged which argument did not fit.
    status = Status::Error;
    Finish();
    return;
  }
  if (method->returnKind != ReturnKind::Routine) {
    Finish();
    return;
  }
  switch (StartNodeRoutine(*this, RoutineHostFor(*this), component, std::move(result.routine))) {
    case NodeRoutineStart::Finished:
    case NodeRoutineStart::Running: break;
    case NodeRoutineStart::LeftRunning:
      D::Error("Startup", "CANT FAST_FORWARD INENUMERATOR " + component->gameObject()->name + ":" +
                              TypeNameOf(*component) + ":" + method->name);
      Finish();
      break;
    case NodeRoutineStart::NotStarted:
      status = Status::Error;
      Finish();
      break;
  }
}

std::string CallMethod::info() const {
  if (const GameObject* target = targetObject.get(); target != nullptr && !methodSerializer.methodName.empty())
    return target->name + " > " + methodSerializer.methodName;
  if (!name.empty()) return name;
  return "Call Method";
}

}  // namespace GameLogic
