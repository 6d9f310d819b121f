/*
 * Converts between JSON values and C++ fields, with the form chosen at compile time from the
 * field's type. ReadField and WriteField each walk one chain of type tests and call themselves for
 * list elements and Boost.Describe members, so nested data needs no code of its own. One
 * FieldReadContext is shared along the whole recursion of a read: it carries the path for
 * messages, the error count and the callbacks that find references and assets. A reference is only
 * asked for during the read and is filled in later through a callback. Writing needs no context.
 */
#pragma once

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/members.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/json/FieldRules.h"
#include "engine/json/JsonText.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"

namespace engine {

// What reading a field needs besides the data: where it is (for messages), and how references to other
// objects (resolved once the whole scene exists) and to assets are found.
struct FieldReadContext {
  std::string file;
  std::string location;  // object path and component type
  // Path of the value being read, such as waypoints[2].x. Whoever starts a read sets the field's
  // name; ReadField lengthens it for an element or member and puts the old text back afterwards.
  std::string field;
  // Asks for the object or component with that id, handed to assign once all objects exist.
  // assign answers whether the candidate was of the wanted type.
  std::function<void(const std::string& id, const std::type_info& wanted, std::function<bool(Object*)> assign)>
      requestReference;
  // Either callback may be left empty; ReadField then reports an error for that form instead of
  // calling it. ReadFieldsJson leaves both empty, so there a handle accepts only null.
  std::function<Asset*(const std::string& path, const std::type_info& wanted)> loadAsset;
  int errors = 0;

  // Returns nothing, which is why callers write "return context.Error(...), false": the comma
  // operator logs first and then yields false.
  void Error(const std::string& message);
  // A value that is kept but had to be repaired; not counted as an error.
  void Warning(const std::string& message);
  // Logs why a value was not applied as it stands; answers whether it was applied.
  bool Refused(field_rules::ReadStatus status, const boost::json::value& got, std::string_view expected);
};

template <class T>
bool ReadField(const boost::json::value& data, T& field, FieldReadContext& context);
template <class T>
boost::json::value WriteField(const T& field);

namespace detail {

// Vectors and the like: a list of the first components in order or an object by name. Each component
// follows the scalar rules; one that does not fit keeps its value. False when any did not.
bool ReadFloats(const boost::json::value& data, float* out, const char* const* names, int count, int required,
                FieldReadContext& context);
bool ReadInts(const boost::json::value& data, int* out, const char* const* names, int count, int required,
              FieldReadContext& context);
bool ReadColor(const boost::json::value& data, Color& out, FieldReadContext& context);
bool ReadCurve(const boost::json::value& data, AnimationCurve& out, FieldReadContext& context);
boost::json::value WriteFloats(const float* values, const char* const* names, int count);
boost::json::value WriteCurve(const AnimationCurve& curve);
std::string KindOf(const boost::json::value& data);

template <class T>
constexpr bool IsVector = false;
template <class E, class A>
constexpr bool IsVector<std::vector<E, A>> = true;
template <class T>
constexpr bool IsRef = false;
template <class E>
constexpr bool IsRef<Ref<E>> = true;

}  // namespace detail

// False means that something did not fit, not that the field is untouched: a vector takes the
// components that fit, and a missing asset clears the handle. A list or described object of the
// right JSON kind gives true even when an item inside it failed, so callers look at the error
// count for that.
template <class T>
bool ReadField(const boost::json::value& data, T& field, FieldReadContext& context) {
  using namespace detail;
  static constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
  if constexpr (field_rules::kIsScalar<T> && !std::is_enum_v<T>) {
    const field_rules::ReadStatus status = field_rules::ReadScalar(data, field);
    return status == field_rules::ReadStatus::Ok || context.Refused(status, data, field_rules::ExpectedKind<T>());
  } else if constexpr (std::is_enum_v<T>) {
    if (data.is_string()) {
      // Names can be looked up only for enums described to Boost.Describe; for others a string is
      // an error. An unknown name leaves the field as it was.
      if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        if (!boost::describe::enum_from_string(std::string(data.get_string()).c_str(), field))
          return context.Error("has no value named \"" + std::string(data.get_string()) + "\""), false;
        return true;
      } else {
        return context.Error("expects a number"), false;
      }
    }
    const field_rules::ReadStatus status = field_rules::ReadEnumNumber(data, field);
    return status == field_rules::ReadStatus::Ok || context.Refused(status, data, "name or integer");
  } else if constexpr (std::is_same_v<T, Vector2>) {
    // The address of x is used as the start of an array, so the types read this way must hold
    // their components as adjacent floats in x, y, z, w order.
    return ReadFloats(data, &field.x, kXyzw, 2, 2, context);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return ReadFloats(data, &field.x, kXyzw, 3, 2, context);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return ReadFloats(data, &field.x, kXyzw, 4, 2, context);
  } else if constexpr (std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>) {
    constexpr int n = std::is_same_v<T, Vector2Int> ? 2 : 3;
    // Starts from the current values, so a component that does not fit keeps its value when the
    // copy goes back. From (1, 2), data whose x is 5 and whose y does not fit gives (5, 2) and
    // false. For Vector2Int the third slot is filler, as n is 2.
    int values[3] = {field.x, field.y, 0};
    if constexpr (n == 3) values[2] = field.z;
    const bool all = ReadInts(data, values, kXyzw, n, n, context);
    field.x = values[0];
    field.y = values[1];
    if constexpr (n == 3) field.z = values[2];
    return all;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    // Either the four components, or {"euler": [x, y, z]} in degrees.
    if (data.is_object() && data.as_object().contains("euler")) {
      Vector3 euler;
      // All three angles must fit before field is assigned, so a failure keeps the old rotation
      // whole. The component form below writes straight into field instead.
      if (!ReadFloats(data.as_object().at("euler"), &euler.x, kXyzw, 3, 3, context)) return false;
      field = Quaternion::Euler(euler);
    } else {
      return ReadFloats(data, &field.x, kXyzw, 4, 4, context);
    }
  } else if constexpr (std::is_same_v<T, Color>) {
    return ReadColor(data, field, context);
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    return ReadCurve(data, field, context);
  } else if constexpr (std::is_same_v<T, Rect>) {
    static constexpr const char* kRect[] = {"x", "y", "width", "height"};
    float v[4] = {field.x, field.y, field.width, field.height};
    const bool all = ReadFloats(data, v, kRect, 4, 4, context);
    field = Rect(v[0], v[1], v[2], v[3]);
    return all;
  } else if constexpr (IsVector<T>) {
    if (!data.is_array()) return context.Error("expects a list, found " + KindOf(data)), false;
    // Saved because nested reads overwrite context.field. Under "path", element 2 is read as
    // "path[2]" and a list inside it as "path[2][0]"; without the restore, later messages would
    // name the last element.
    const std::string outer = context.field;
    field_rules::ReadList(data.as_array(), field, [&](std::size_t i, const boost::json::value& element, auto& item) {
      context.field = outer + "[" + std::to_string(i) + "]";
      return ReadField(element, item, context);
    });
    context.field = outer;
  } else if constexpr (IsRef<T>) {
    using Target = std::remove_pointer_t<decltype(field.get())>;
    if (data.is_null()) {
      field = nullptr;
      return true;
    }
    if (!data.is_object()) return context.Error("expects {\"ref\": id}, {\"asset\": path} or null"), false;
    const auto& object = data.as_object();
    if (const auto* id = object.if_contains("ref"); id && id->is_string()) {
      if (!context.requestReference) return context.Error("references are not allowed here"), false;
      // Only files the request, so true here means asked for, not found. The callback keeps a
      // reference to field: the owning object, and any vector holding the handle, must stay in
      // place until it has run. A null or wrongly typed candidate answers false and leaves the
      // handle alone.
      context.requestReference(std::string(id->get_string()), typeid(Target), [&field](Object* target) {
        auto* typed = dynamic_cast<Target*>(target);
        if (typed == nullptr) return false;
        field = typed;
        return true;
      });
      return true;
    }
    if (const auto* path = object.if_contains("asset"); path && path->is_string()) {
      if (!context.loadAsset) return context.Error("assets are not available here"), false;
      Asset* asset = context.loadAsset(std::string(path->get_string()), typeid(Target));
      auto* typed = dynamic_cast<Target*>(static_cast<Object*>(asset));
      // The two failures differ: an asset of the wrong type leaves the handle as it was, while a
      // null from loadAsset clears it and returns false with no message from here.
      if (asset != nullptr && typed == nullptr) return context.Error("asset is of another type"), false;
      field = typed;
      return asset != nullptr;
    }
    return context.Error("expects {\"ref\": id}, {\"asset\": path} or null"), false;
  } else if constexpr (boost::describe::has_describe_members<T>::value) {
    if (!data.is_object()) return context.Error("expects an object, found " + KindOf(data)), false;
    const std::string outer = context.field;
    // Goes by the keys in the data, not by the members, so a member the data does not mention
    // keeps its value.
    for (const auto& entry : data.as_object()) {
      // Named, not bound: a structured binding cannot be captured by the lambda below in C++20.
      const boost::json::string_view key = entry.key();
      const boost::json::value& value = entry.value();
      bool known = false;
      boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public |
                                                                         boost::describe::mod_inherited>>(
          [&](auto member) {
            // mp_for_each cannot be left early, so once the key is matched the remaining members
            // return at once.
            if (known || key != member.name) return;
            known = true;
            context.field = outer + "." + member.name;
            ReadField(value, field.*member.pointer, context);
          });
      // Put back before the unknown-key error, so that message names the enclosing object.
      context.field = outer;
      if (!known) context.Error("has no member \"" + std::string(key) + "\"");
    }
  } else {
    static_assert(sizeof(T) == 0, "no scene-data form for this field type");
  }
  return true;
}

template <class T>
boost::json::value WriteField(const T& field) {
  using namespace detail;
  static constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
  if constexpr (std::is_same_v<T, float>) {
    // Tested ahead of the general floating-point case because plain widening shows float rounding:
    // 0.1f becomes 0.10000000149011612 as a double.
    return boost::json::value(FloatAsShortestDouble(field));
  } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T>) {
    return boost::json::value(field);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return boost::json::value(field);
  } else if constexpr (std::is_enum_v<T>) {
    // Written as a number even when the enum has described names, so stored data follows the
    // enumerators' values and not their spelling. ReadField accepts both.
    return boost::json::value(static_cast<std::int64_t>(field));
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return WriteFloats(&field.x, kXyzw, 2);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return WriteFloats(&field.x, kXyzw, 3);
  } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
    // A Quaternion goes out as its four components, never in the "euler" form, so reading it back
    // needs no angle conversion.
    return WriteFloats(&field.x, kXyzw, 4);
  } else if constexpr (std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>) {
    boost::json::object out{{"x", field.x}, {"y", field.y}};
    if constexpr (std::is_same_v<T, Vector3Int>) out["z"] = field.z;
    return out;
  } else if constexpr (std::is_same_v<T, Color>) {
    static constexpr const char* kRgba[] = {"r", "g", "b", "a"};
    const float values[4] = {field.r, field.g, field.b, field.a};
    return WriteFloats(values, kRgba, 4);
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    return WriteCurve(field);
  } else if constexpr (std::is_same_v<T, Rect>) {
    static constexpr const char* kRect[] = {"x", "y", "width", "height"};
    const float values[4] = {field.x, field.y, field.width, field.height};
    return WriteFloats(values, kRect, 4);
  } else if constexpr (IsVector<T>) {
    boost::json::array out;
    for (const auto& element : field) out.push_back(WriteField(element));
    return out;
  } else if constexpr (IsRef<T>) {
    // Handles have no stable text form at run time.
    return nullptr;
  } else if constexpr (boost::describe::has_describe_members<T>::value) {
    boost::json::object out;
    // Inherited members are included, matching the set of names ReadField accepts for the same
    // type.
    boost::mp11::mp_for_each<
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>>(
        [&](auto member) { out[member.name] = WriteField(field.*member.pointer); });
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no scene-data form for this field type");
  }
}

}  // namespace engine
