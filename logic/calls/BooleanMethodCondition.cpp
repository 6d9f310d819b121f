/*
 * Answers a stored yes-or-no condition: it takes the first live component whose registered type,
 * or one of its bases, bears the stored name, calls the stored method without arguments and
 * returns the bool it gives.
 */
#include "logic/calls/BooleanMethodCondition.h"

#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

bool BooleanMethodInfo::Invoke(const std::string& context) {
  GameObject* object = sceneObject.get();
  const TypeRegistry& registry = TypeRegistry::Get();
  if (object != nullptr) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      const TypeInfo* info = component && component->IsAlive() ? registry.TypeOf(*component) : nullptr;
      if (info == nullptr) continue;
      bool named = false;
      for (const TypeInfo* at = info; at != nullptr && !named; at = registry.BaseOf(*at)) named = at->name == componentName;
      if (!named) continue;
      const MethodInfo* method = registry.FindMethod(*info, methodName, {});
      // Leaves the whole search: a later component of the same type is not tried when the first
      // lacks a fitting method.
      if (method == nullptr || method->returnTypeName != "bool") break;
      CallResult result = method->invoke(*component, {});
      if (const bool* value = std::get_if<bool>(&result.value)) return *value;
      break;
    }
  }
  // Unresolvable conditions answer false quietly; the search runs again at the next call.
  (void)context;
  return false;
}

}  // namespace GameLogic
