/*
 * Executes operations that a scene stores as data. Action finds its method by name through the
 * type registry, turns the stored entries into argument values and hands both to RunStoredCall.
 * StaticAction replaces the lookup with a method restored from its description, and ServiceAction
 * first swaps the authored component for a live instance of the same class. Preparation happens at
 * initialisation and again at each execution, so the argument values are current when the call is
 * made.
 */
#include "logic/calls/Action.h"

#include "engine/reflect/TypeRegistry.h"
#include "logic/calls/StoredCallRun.h"

namespace GameLogic {

// --- Action

void Action::ResolveParameterKinds(const TypeInfo* type) {
  // A null type does not use up the single attempt, so a later call with a type can still resolve
  // the kinds.
  if (_resolvedParameterKinds || type == nullptr) return;
  _resolvedParameterKinds = true;
  for (ParameterValue& parameter : methodParams) parameter.GetParameterType(type);
}

void Action::SetParameterObjects() {
  _parameterObjects.clear();
  _parameterObjects.reserve(methodParams.size());
  for (const ParameterValue& parameter : methodParams) _parameterObjects.push_back(parameter.value());
}

void Action::SetMethodInfo() {
  Component* component = objComponent.get();
  // A method once found is kept, so changing methodName or objComponent afterwards does not bring
  // a new lookup.
  if (_targetMethod == nullptr && targetObject.get() != nullptr && component != nullptr && !methodName.empty()) {
    const TypeRegistry& registry = TypeRegistry::Get();
    if (const TypeInfo* type = registry.TypeOf(*component)) {
      // By name alone: the first operation of that name, the class's own before its bases'.
      const std::vector<const MethodInfo*> named = registry.MethodsNamed(*type, methodName);
      if (!named.empty()) _targetMethod = named.front();
      ResolveParameterKinds(type);
    }
  }
  SetParameterObjects();
}

void Action::OnInit() { SetMethodInfo(); }

void Action::OnExecute() {
  if (targetObject.get() == nullptr || methodName.empty()) {
    status = Status::Error;
    Finish();
    return;
  }
  SetMethodInfo();
  Component* component = objComponent.get();
  if (_targetMethod == nullptr || component == nullptr) {
    status = Status::Error;
    Finish();
    return;
  }
  // The node itself is passed along because an operation that gives a routine must keep it running
  // until the routine ends.
  RunStoredCall(*this, *component, *_targetMethod, _parameterObjects);
}

std::string Action::info() const {
  if (const GameObject* target = targetObject.get(); target != nullptr && !methodName.empty())
    return target->name + " > " + methodName;
  if (!name.empty()) return name;
  return "Action (Deprecated)";
}

// --- StaticAction

void StaticAction::SetStaticMethod(const MethodInfo* method) {
  // An instance method is refused and leaves no target. The kinds are marked unresolved because
  // they belong to the previous operation's type.
  _targetMethod = method != nullptr && method->isStatic ? method : nullptr;
  if (_targetMethod != nullptr) methodName = _targetMethod->name;
  _resolvedParameterKinds = false;
}

void StaticAction::OnBeforeSerialize() {
  serializableMethodInfo.SetMethod(_targetMethod);
  serializableMethodInfo.OnBeforeSerialize();
}

void StaticAction::OnAfterDeserialize() {
  // The description has to restore its methodInfo before that can be read.
  serializableMethodInfo.OnAfterDeserialize();
  const MethodInfo* method = serializableMethodInfo.methodInfo;
  _targetMethod = method != nullptr && method->isStatic ? method : nullptr;
  _resolvedParameterKinds = false;
}

void StaticAction::SetMethodInfo() {
  if (_targetMethod != nullptr) ResolveParameterKinds(TypeRegistry::Get().DeclaringType(*_targetMethod));
  SetParameterObjects();
}

void StaticAction::OnExecute() {
  SetMethodInfo();
  // A description that no longer names an operation cannot be called: the node ends in Error.
  if (_targetMethod == nullptr || !_targetMethod->invokeStatic ||
      !_targetMethod->invokeStatic(_parameterObjects).called)
    status = Status::Error;
  // Reached on success and on Error alike, within the same call.
  Finish();
}

std::string StaticAction::info() const {
  if (_targetMethod != nullptr)
    if (const TypeInfo* declaring = TypeRegistry::Get().DeclaringType(*_targetMethod))
      return declaring->name + "::" + _targetMethod->name;
  return "StaticAction";
}

// --- ServiceAction

void ServiceAction::OnInit() {
  // Runs while the authored component is still in place: the method is looked up on its type and
  // stays in use after objComponent is replaced below.
  Action::OnInit();
  if (_serviceType || objComponent.get() == nullptr) return;
  const Component& service = *objComponent.get();
  _serviceType = std::type_index(typeid(service));
  const TypeRegistry& registry = TypeRegistry::Get();
  auto isOfServiceType = [&](const Component& candidate) {
    // The exact comparison also works for a class with no registry entry; the climb then accepts
    // derived classes.
    if (std::type_index(typeid(candidate)) == *_serviceType) return true;
    for (const TypeInfo* at = registry.TypeOf(candidate); at != nullptr; at = registry.BaseOf(*at))
      if (at->type == *_serviceType) return true;
    return false;
  };
  for (Component* candidate : FindObjectsOfType<Component>()) {
    if (candidate == nullptr || !candidate->IsAlive() || !isOfServiceType(*candidate)) continue;
    objComponent = candidate;
    targetObject = candidate->gameObject();
    return;
  }
  // With no live instance both are cleared, so OnExecute ends in Error.
  objComponent = nullptr;
  targetObject = nullptr;
}

std::string ServiceAction::info() const {
  if (const Component* component = objComponent.get()) {
    if (const TypeInfo* type = TypeRegistry::Get().TypeOf(*component)) return type->name;
    return TypeNameOf(*component);
  }
  return "ServiceAction";
}

}  // namespace GameLogic
