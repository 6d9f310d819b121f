/*
 * Resolves a stored type name to a live component, then a stored operation name to a method in the
 * type registry, and invokes it. Call goes through Find, which searches the scene objects anew
 * each time and keeps no result between calls.
 */
#include "core/util/ComponentByTypeName.h"

#include "core/logging/D.h"

#include "core/flow/ScriptNodeKinds.h"
#include "engine/reflect/TypeRegistry.h"

namespace ComponentByTypeName {

Component* Find(std::string_view typeName) {
  for (Component* component : FindObjectsOfType<Component>())
    if (component->isActiveAndEnabled() && ScriptNodeKinds::IsKindOf(*component, typeName)) return component;
  return nullptr;
}

bool Call(std::string_view typeName, std::string_view operation, const char* category) {
  Component* component = Find(typeName);
  if (component == nullptr) {
    D::Error(category, "There is no", std::string(typeName), "in the scene for", std::string(operation));
    return false;
  }
  const TypeRegistry& types = TypeRegistry::Get();
  const TypeInfo* info = types.TypeOf(*component);
  // An unregistered type gives null info and ends in the same error as an unknown operation.
  const MethodInfo* method = info != nullptr ? types.FindMethod(*info, operation, {}) : nullptr;
  if (method == nullptr) {
    D::Error(category, std::string(typeName), "has no operation", std::string(operation));
    return false;
  }
  // True means only that the operation was invoked; whatever it returns is dropped.
  method->invoke(*component, {});
  return true;
}

}  // namespace ComponentByTypeName
