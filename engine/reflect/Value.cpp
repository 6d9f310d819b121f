/*
 * Turns a Value into text by visiting the alternative it holds; an empty std::any reads the same
 * as no value, and a filled one is not looked into.
 */
#include "engine/reflect/Value.h"

#include "engine/core/ToText.h"
#include "engine/math/MathText.h"

namespace engine {

std::string ValueToText(const Value& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using V = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<V, std::monostate>) return std::string(kNullText);
        else if constexpr (std::is_same_v<V, std::any>) return held.has_value() ? "(record)" : std::string(kNullText);
        else return ToText(held);
      },
      value);
}

}  // namespace engine
