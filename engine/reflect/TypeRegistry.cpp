/*
 * Holds the descriptions of registered types and answers lookups by name, by C++ type and along
 * the chain of bases. Registration goes through Insert, which hands out the TypeInfo that a
 * Builder then fills; lookups return pointers into those same descriptions. A base is stored as a
 * type and looked up on each walk, so it may be registered after the types derived from it.
 * SendMessage uses these lookups to call an operation by name on a game object's components.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::vector<std::string> MethodInfo::ParameterTypeNames() const {
  std::vector<std::string> names;
  for (const ParameterInfo& p : parameters) names.push_back(p.typeName);
  return names;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Insert(std::string name, const std::type_info& type) {
  // Registering the same type under its own name again passes this test and reaches the
  // replacement below.
  if (auto taken = _byName.find(name); taken != _byName.end() && taken->second->type != std::type_index(type)) {
    // Taking the name over would silently change what every scene and stored call naming it builds.
    Log::Error("Type registry: \"" + name + "\" is already the name of " + taken->second->typeName + "; " +
               DemangledTypeName(type) + " is not registered under it");
    // Kept so that the caller's Builder has a live description to fill. It enters neither map, so
    // no lookup returns it.
    _refused.push_back(std::make_unique<TypeInfo>(
        TypeInfo{name, std::type_index(type), std::nullopt, {}, {}, {}, {}, {}, DemangledTypeName(type)}));
    return *_refused.back();
  }
  if (auto it = _byType.find(type); it != _byType.end()) {
    // Registering again replaces the description (tests register their own small types repeatedly).
    TypeInfo& info = *it->second;
    // The old name goes first, or a type registered as "A" and then as "B" would still be found
    // under "A". The TypeInfo keeps its address, but pointers to its earlier methods end with the
    // clear() calls.
    _byName.erase(info.name);
    info.name = name;
    info.methods.clear();
    info.staticMethods.clear();
    _byName[std::move(name)] = &info;
    return info;
  }
  // Held by unique_ptr so the address stays the same when _types grows; both maps and every
  // Builder point at it.
  _types.push_back(std::make_unique<TypeInfo>(
      TypeInfo{name, std::type_index(type), std::nullopt, {}, {}, {}, {}, {}, DemangledTypeName(type)}));
  TypeInfo* info = _types.back().get();
  _byName[std::move(name)] = info;
  _byType.emplace(type, info);
  return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  // Matches the exact type only: an unregistered subclass of a registered type is not found.
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::BaseOf(const TypeInfo& info) const {
  if (!info.base) return nullptr;
  auto it = _byType.find(*info.base);
  // A base that is not registered ends the chain just as no base does, so anything above it is out
  // of reach.
  return it == _byType.end() ? nullptr : it->second;
}

const FieldInfo* TypeRegistry::FindField(const TypeInfo& info, std::string_view name) const {
  // Starts at the type itself, so a derived field hides a base field of the same name.
  for (const TypeInfo* at = &info; at != nullptr; at = BaseOf(*at))
    for (const FieldInfo& field : at->fields)
      if (field.name == name) return &field;
  return nullptr;
}

std::vector<const FieldInfo*> TypeRegistry::AllFields(const TypeInfo& info) const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* at = &info; at != nullptr; at = BaseOf(*at)) chain.push_back(at);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& field : (*it)->fields) out.push_back(&field);
  return out;
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& info, std::string_view name,
                                           const std::vector<std::string>& parameterTypes) const {
  // Type names must match in number and order, with no conversions. Candidates come derived first,
  // so a derived operation wins over a base one with the same parameters.
  for (const MethodInfo* method : MethodsNamed(info, name))
    if (method->ParameterTypeNames() == parameterTypes) return method;
  return nullptr;
}

std::vector<const MethodInfo*> TypeRegistry::MethodsNamed(const TypeInfo& info, std::string_view name) const {
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* at = &info; at != nullptr; at = BaseOf(*at))
    for (const MethodInfo& method : at->methods)
      if (method.name == name) out.push_back(&method);
  return out;
}

const MethodInfo* TypeRegistry::FindStaticMethod(const TypeInfo& info, std::string_view name,
                                                 const std::vector<std::string>& parameterTypes) const {
  for (const MethodInfo* method : StaticMethodsNamed(info, name))
    if (method->ParameterTypeNames() == parameterTypes) return method;
  return nullptr;
}

std::vector<const MethodInfo*> TypeRegistry::StaticMethodsNamed(const TypeInfo& info, std::string_view name) const {
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* at = &info; at != nullptr; at = BaseOf(*at))
    for (const MethodInfo& method : at->staticMethods)
      if (method.name == name) out.push_back(&method);
  return out;
}

const TypeInfo* TypeRegistry::DeclaringType(const MethodInfo& method) const {
  for (const auto& info : _types) {
    const auto& list = method.isStatic ? info->staticMethods : info->methods;
    // Goes by address, so the argument must be the registry's own MethodInfo; a copy of one gives
    // nullptr.
    if (!list.empty() && &method >= list.data() && &method < list.data() + list.size()) return info.get();
  }
  return nullptr;
}

bool TypeRegistry::KnowsTypeName(std::string_view name) const {
  static constexpr std::string_view kValueKinds[] = {"int",   "bool",  "float",      "string",
                                                     "Color", "Vector2", "Vector3", "Quaternion"};
  // Operations that return nothing have an empty returnTypeName, which an empty name would
  // otherwise match below.
  if (name.empty()) return false;
  for (std::string_view kind : kValueKinds)
    if (kind == name) return true;
  if (Find(name) != nullptr) return true;
  for (const auto& info : _types)
    for (const auto* list : {&info->methods, &info->staticMethods})
      for (const MethodInfo& method : *list) {
        if (method.returnTypeName == name) return true;
        for (const ParameterInfo& parameter : method.parameters)
          if (parameter.typeName == name) return true;
      }
  return false;
}

void TypeRegistry::RegisterGenericDefinition(std::string name, int arity) {
  // Zero and below are dropped because GenericArity uses 0 to say that a name is unknown.
  if (arity > 0) _genericDefinitions[std::move(name)] = arity;
}

int TypeRegistry::GenericArity(std::string_view name) const {
  auto it = _genericDefinitions.find(std::string(name));
  return it == _genericDefinitions.end() ? 0 : it->second;
}

bool SendMessage(GameObject* target, std::string_view method, const std::vector<Value>& args) {
  if (target == nullptr || !target->IsAlive()) return false;
  const TypeRegistry& registry = TypeRegistry::Get();
  bool found = false;
  // The count is read again on each pass, since an invoked operation may add or remove components.
  for (std::size_t i = 0; i < target->componentCount(); ++i) {
    Component* component = target->componentAt(i);
    if (component == nullptr || !component->IsAlive()) continue;
    const TypeInfo* info = registry.TypeOf(*component);
    if (info == nullptr) continue;
    for (const MethodInfo* candidate : registry.MethodsNamed(*info, method)) {
      // Only the number of arguments picks the overload, and the first fit ends the search, so a
      // component gets at most one call. With one argument, Hit() is passed over and Hit(int) is
      // called.
      if (candidate->parameters.size() != args.size()) continue;
      // Set before the call, so an operation whose arguments are then rejected and logged still
      // counts as found.
      found = true;
      candidate->invoke(*component, args);
      break;
    }
  }
  return found;
}

}  // namespace engine
