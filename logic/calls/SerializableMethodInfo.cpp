/*
 * Translates between a live operation pointer and a record that can be stored. Saving writes the
 * declaring type, name, flags and parameter types; loading decodes the nested type records first
 * and then searches the registry with them. A step that fails during loading leaves methodInfo
 * null.
 */
#include "logic/calls/SerializableMethodInfo.h"

#include "core/Prelude.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

void SerializableMethodInfo::SetMethod(const MethodInfo* method) { methodInfo = method; }

void SerializableMethodInfo::OnBeforeSerialize() {
  // Without an operation the stored fields stay as they are, so a record that did not resolve on
  // loading is not wiped by saving.
  if (methodInfo == nullptr) return;
  const TypeInfo* declaring = TypeRegistry::Get().DeclaringType(*methodInfo);
  type = SerializableType(declaring != nullptr ? std::optional<StoredType>(StoredType{declaring->name, {}})
                                               : std::nullopt);
  type.OnBeforeSerialize();
  methodName = methodInfo->name;
  // Gives 16 + 4 = 20 for an instance operation and 16 + 8 = 24 for a static one.
  flags = PUBLIC | (methodInfo->isStatic ? STATIC : INSTANCE);
  parameters.clear();
  for (const ParameterInfo& parameter : methodInfo->parameters) {
    SerializableType& stored = parameters.emplace_back(StoredType{parameter.typeName, {}});
    // Only the bytes of a SerializableType are stored, so each one must encode itself here.
    stored.OnBeforeSerialize();
  }
}

void SerializableMethodInfo::OnAfterDeserialize() {
  methodInfo = nullptr;
  type.OnAfterDeserialize();
  std::vector<std::string> parameterTypes;
  for (SerializableType& parameter : parameters) {
    parameter.OnAfterDeserialize();
    // A parameter whose type is gone matches no operation.
    parameterTypes.push_back(parameter.type ? parameter.type->FullName() : std::string());
  }
  if (!type.type || methodName.empty() || (flags & PUBLIC) == 0) return;
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* declaring = registry.Find(type.type->name);
  if (declaring == nullptr) return;
  const bool isStatic = (flags & STATIC) != 0;
  if (!parameterTypes.empty()) {
    methodInfo = isStatic ? registry.FindStaticMethod(*declaring, methodName, parameterTypes)
                          : registry.FindMethod(*declaring, methodName, parameterTypes);
    return;
  }
  // Without recorded parameter types the name alone decides, and the first operation found is
  // taken.
  const std::vector<const MethodInfo*> named =
      isStatic ? registry.StaticMethodsNamed(*declaring, methodName) : registry.MethodsNamed(*declaring, methodName);
  if (!named.empty()) methodInfo = named.front();
}

}  // namespace GameLogic
