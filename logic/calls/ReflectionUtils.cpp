/*
 * Builds readable names for types and operations, with MethodString using FriendlyName for the
 * return type and each parameter.
 */
#include "logic/calls/ReflectionUtils.h"

#include "core/Prelude.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

std::string ReflectionUtils::FriendlyName(std::string_view typeName) {
  if (typeName.empty()) return {};
  if (typeName == "int") return "Int";
  if (typeName == "float") return "Float";
  if (typeName == "Object") return ENGINE_OBJECT_WORD;
  // Keeps what follows the last dot: "GameLogic.Bookmark" gives "Bookmark", while "Vector3" has no
  // dot and stays whole.
  const std::size_t dot = typeName.rfind('.');
  return std::string(dot == std::string_view::npos ? typeName : typeName.substr(dot + 1));
}

std::string ReflectionUtils::MethodString(const MethodInfo& method) {
  // An operation that gives nothing names the empty type "Void".
  std::string text =
      (method.returnKind == ReturnKind::Nothing ? std::string("Void") : FriendlyName(method.returnTypeName)) + " " +
      method.name + "(";
  // Each parameter brings a space on either side, so neighbours stand a comma and two spaces
  // apart, and an empty list leaves "()".
  for (std::size_t i = 0; i < method.parameters.size(); ++i)
    text += " " + FriendlyName(method.parameters[i].typeName) + (i + 1 < method.parameters.size() ? "," : "") + " ";
  return text + ")";
}

}  // namespace GameLogic
