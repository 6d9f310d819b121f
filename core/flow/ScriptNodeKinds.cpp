/*
 * Matches script objects to kinds by walking their registered type information, and collects the
 * loaded task nodes of a kind.
 */
#include "core/flow/ScriptNodeKinds.h"

#include "engine/reflect/TypeRegistry.h"

namespace ScriptNodeKinds {

bool IsKindOf(const Object& object, std::string_view typeName) {
  const TypeRegistry& types = TypeRegistry::Get();
  // Starts at the object's own type and climbs through its bases; an unregistered object has no
  // type information, so it matches nothing.
  for (const TypeInfo* info = types.TypeOf(object); info != nullptr; info = types.BaseOf(*info))
    if (info->name == typeName) return true;
  return false;
}

bool IsExactly(const Object& object, std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::Get().TypeOf(object);
  return info != nullptr && info->name == typeName;
}

std::vector<GameLogic::TaskNode*> FindNodes(std::string_view typeName) {
  std::vector<GameLogic::TaskNode*> found;
  for (GameLogic::TaskNode* node : FindObjectsOfType<GameLogic::TaskNode>())
    if (IsKindOf(*node, typeName)) found.push_back(node);
  return found;
}

}  // namespace ScriptNodeKinds
