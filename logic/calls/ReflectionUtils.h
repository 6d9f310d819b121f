#pragma once

#include <string>
#include <string_view>

namespace engine {
struct MethodInfo;
}

namespace GameLogic {

// Display names of types and operations for the script editor; nothing in play calls them.
class ReflectionUtils {
 public:
  static constexpr const char* ENGINE_OBJECT_WORD = "EngineObject";

  // Empty for no type; "Int" and "Float" for the numbers; a fixed word for the engine's base object; else the
  // type's own name without its namespaces.
  static std::string FriendlyName(std::string_view typeName);
  // The return type's name, a space, the operation's name, "(", each parameter's display name with a space
  // before and after it and a "," after all but the last, then ")": "Void Dim( Int,  Float )".
  static std::string MethodString(const engine::MethodInfo& method);
};

}  // namespace GameLogic
