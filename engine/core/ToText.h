/*
 * Turns values of many types into text for logs and labels, and finds the runtime object behind a
 * value. ToText picks one branch at compile time by the value's type, and calls itself again for
 * pointers and handles until it reaches a value it can print. AsObject follows handles to their
 * pointer in a similar way but gives null where it finds no live object.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <charconv>
#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

// A type given as a value prints its name.
struct TypeTag {
  // Type info objects last for the whole program, so the pointer stays valid.
  const std::type_info* type;
};
template <class T>
TypeTag TypeOf() {
  return TypeTag{&typeid(T)};
}

inline constexpr std::string_view kNullText = "Null";

std::string FloatToText(double value);

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

// The text form of a value as log lines and labels show it: "Null" for a missing object, "True"/"False",
// shortest round-trip numbers, enum names where described, "name (Type)" for runtime objects.
template <class T>
std::string ToText(const T& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, std::nullptr_t>) {
    return std::string(kNullText);
  } else if constexpr (std::is_same_v<V, bool>) {
    // bool and char are integral types too, so they are tested before the integer branch.
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    // A string_view can't be built from a null char pointer; arrays and string objects skip the
    // test.
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>>) {
      if (value == nullptr) return std::string(kNullText);
    }
    return std::string(std::string_view(value));
  } else if constexpr (std::is_integral_v<V>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    // 0.1f widens to about 0.100000001490116, yet prints as 0.1, because FloatToText narrows it
    // back first.
    return FloatToText(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (boost::describe::has_describe_enumerators<V>::value) {
      return boost::describe::enum_to_string(value, "");
    } else {
      return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    }
  } else if constexpr (std::is_same_v<V, TypeTag>) {
    return DemangledTypeName(*value.type);
  } else if constexpr (std::is_pointer_v<V>) {
    if (value == nullptr) return std::string(kNullText);
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
      return value->IsAlive() ? value->ToString() : std::string(kNullText);
    } else {
      return ToText(*value);
    }
  } else if constexpr (requires { value.get(); }) {
    // Tested before streaming, since a standard smart pointer would otherwise print its address.
    return ToText(value.get());
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (Streamable<V>) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    return "(" + TypeName<V>() + ")";
  }
}

// The runtime object a value refers to, if it is one (pointer or handle), for log contexts.
template <class T>
Object* AsObject(const T& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_pointer_v<V> &&
                std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
    // The const is dropped because log contexts take a plain Object pointer.
    return value != nullptr && value->IsAlive() ? const_cast<Object*>(static_cast<const Object*>(value)) : nullptr;
  } else if constexpr (requires { value.get(); }) {
    // A get() that returns no pointer, as in std::reference_wrapper, yields null.
    if constexpr (std::is_pointer_v<decltype(value.get())>)
      return AsObject(value.get());
    else
      return nullptr;
  } else {
    return nullptr;
  }
}

}  // namespace engine
