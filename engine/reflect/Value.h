#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A value as stored calls, messages and defaults pass it. Runtime objects travel as handles; any other
// record travels in the std::any alternative.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, Ref<Object>,
                           std::any>;

template <class T>
using Bare = std::remove_cvref_t<T>;

// The stored name of a parameter type: "int", "bool", "float", "string", else the type's own name
// ("Vector3", "GameObject", "GameLogic.Bookmark"; a pointer or handle names its target).
template <class T>
std::string ValueTypeName() {
  using V = Bare<T>;
  if constexpr (std::is_same_v<V, int>) return "int";
  else if constexpr (std::is_same_v<V, bool>) return "bool";
  else if constexpr (std::is_same_v<V, float>) return "float";
  else if constexpr (std::is_same_v<V, std::string>) return "string";
  else if constexpr (std::is_pointer_v<V>) return TypeName<std::remove_cv_t<std::remove_pointer_t<V>>>();
  else if constexpr (requires(V v) { v.get(); }) {
    return TypeName<std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<V>().get())>>>();
  } else return TypeName<V>();
}

template <class T>
Value ToValue(const T& value) {
  using V = Bare<T>;
  if constexpr (std::is_same_v<V, Value>) return value;
  else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                     std::is_same_v<V, std::string> || std::is_same_v<V, Vector2> ||
                     std::is_same_v<V, Vector3> || std::is_same_v<V, Color>) {
    return Value(value);
  } else if constexpr (std::is_enum_v<V>) return Value(static_cast<int>(value));
  else if constexpr (std::is_integral_v<V>) return Value(static_cast<int>(value));
  else if constexpr (std::is_floating_point_v<V>) return Value(static_cast<float>(value));
  else if constexpr (std::is_convertible_v<V, std::string_view>) return Value(std::string(std::string_view(value)));
  else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
    return Value(Ref<Object>(const_cast<Object*>(static_cast<const Object*>(value))));
  } else if constexpr (requires(V v) { v.get(); }) {
    return ToValue(value.get());
  } else return Value(std::any(value));
}

// Converts a value to a parameter type; none when the kinds do not fit. Numbers convert among
// themselves, enumerations come from ints, objects by their dynamic type.
template <class T>
std::optional<Bare<T>> FromValue(const Value& value) {
  using V = Bare<T>;
  if constexpr (std::is_same_v<V, Value>) {
    return value;
  } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
    double number = 0;
    if (auto* b = std::get_if<bool>(&value)) number = *b ? 1 : 0;
    else if (auto* i = std::get_if<int>(&value)) number = *i;
    else if (auto* f = std::get_if<float>(&value)) number = *f;
    else return std::nullopt;
    if constexpr (std::is_same_v<V, bool>) return number != 0;
    else if constexpr (std::is_enum_v<V>) return static_cast<V>(static_cast<int>(number));
    else return static_cast<V>(number);
  } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                       std::is_same_v<V, Color>) {
    if (auto* held = std::get_if<V>(&value)) return *held;
    if constexpr (std::is_same_v<V, Vector3>) {
      if (auto* v2 = std::get_if<Vector2>(&value)) return Vector3(v2->x, v2->y, 0.0f);
    }
    if constexpr (std::is_same_v<V, Vector2>) {
      if (auto* v3 = std::get_if<Vector3>(&value)) return Vector2(v3->x, v3->y);
    }
    return std::nullopt;
  } else if constexpr (std::is_pointer_v<V>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<V>>;
    if (std::holds_alternative<std::monostate>(value)) return static_cast<V>(nullptr);
    if (auto* ref = std::get_if<Ref<Object>>(&value)) {
      if (ref->get() == nullptr) return static_cast<V>(nullptr);
      if (auto* cast = dynamic_cast<Target*>(ref->get())) return cast;
    }
    return std::nullopt;
  } else if constexpr (requires(V v) { v.get(); }) {
    using Target = std::remove_pointer_t<decltype(std::declval<V>().get())>;
    if (auto pointer = FromValue<Target*>(value)) return V(*pointer);
    return std::nullopt;
  } else {
    if (auto* any = std::get_if<std::any>(&value)) {
      if (auto* held = std::any_cast<V>(any)) return *held;
    }
    return std::nullopt;
  }
}

// The value a parameter of that type takes when nothing is given.
template <class T>
Value EmptyValueOf() {
  using V = Bare<T>;
  if constexpr (std::is_default_constructible_v<V>) return ToValue(V{});
  else return Value{};
}

std::string ValueToText(const Value& value);

}  // namespace engine
