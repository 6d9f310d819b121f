/*
 * Finds the operation that a stored call names and turns the stored arguments into values for it.
 * The lookup runs once and its result is cached, so targetMethod can be asked repeatedly at little
 * cost. SetParameterObjects must follow the lookup, which settles the kind of each argument and
 * may lengthen the list.
 */
#include "logic/calls/MethodSerializer.h"

#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

const MethodInfo* MethodSerializer::targetMethod() {
  ValidateAndFixMethodInfo();
  return _targetMethod;
}

bool MethodSerializer::ValidateAndFixMethodInfo() {
  if (_hasFixedMethodInfo) return true;
  // Set before the lookup, so a failure is not retried: the first call returns false, later ones
  // return true, and only a null targetMethod still shows the failure.
  _hasFixedMethodInfo = true;
  _targetMethod = nullptr;

  const TypeRegistry& registry = TypeRegistry::Get();
  Component* target = component.get();
  const TypeInfo* info = target != nullptr ? registry.TypeOf(*target) : nullptr;
  // An unresolved argument type is an empty name, which no parameter has.
  std::vector<std::string> storedTypes;
  storedTypes.reserve(methodParams.size());
  // Done even without a component, because listed and registered type names resolve with a null
  // info.
  for (ParameterValue& parameter : methodParams)
    storedTypes.push_back(parameter.GetParameterType(info) == ParameterValue::Kind::None ? std::string()
                                                                                         : parameter.ResolvedTypeName());
  if (target == nullptr) return true;
  if (info == nullptr) return false;

  if (const MethodInfo* exact = registry.FindMethod(*info, methodName, storedTypes)) {
    _targetMethod = exact;
    return true;
  }
  // No exact match: accept the first candidate whose leading parameters fit. Stored (int) against
  // (int, float) matches at index 0, then index 1 is appended with its default.
  for (const MethodInfo* candidate : registry.MethodsNamed(*info, methodName)) {
    if (candidate->parameters.size() < storedTypes.size()) continue;
    bool leadingMatch = true;
    for (std::size_t i = 0; i < storedTypes.size() && leadingMatch; ++i)
      leadingMatch = candidate->parameters[i].typeName == storedTypes[i];
    if (!leadingMatch) continue;
    _targetMethod = candidate;
    for (std::size_t i = storedTypes.size(); i < candidate->parameters.size(); ++i)
      methodParams.emplace_back(candidate->parameters[i]);
    return true;
  }
  return false;
}

void MethodSerializer::SetParameterObjects() {
  _parameterObjects.clear();
  _parameterObjects.reserve(methodParams.size());
  for (const ParameterValue& parameter : methodParams) _parameterObjects.push_back(parameter.value());
}

}  // namespace GameLogic
