#pragma once

#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/json/JsonText.h"
#include "engine/json/MathFields.h"
#include "engine/json/RecordTraits.h"

namespace engine {

namespace json_detail {

enum class ReadStatus { Ok, WrongKind, OutOfRange };

struct ReadContext {
  std::string path;  // where the reader is, for warnings
};

// Logs that a member was left as it was, naming it and saying why.
void WarnNotApplied(const std::string& path, const boost::json::value& got, std::string_view expected,
                    ReadStatus status);
// Parses a record's text; logs and returns false when it is not JSON.
bool ParseRecordText(std::string_view text, boost::json::value& out, const std::string& typeName);
void ErrorNotAnObject(const boost::json::value& value, const std::string& typeName);

template <class I>
ReadStatus ReadInteger(const boost::json::value& v, I& out) {
  using Plain = std::conditional_t<std::is_signed_v<I>, std::make_signed_t<I>, std::make_unsigned_t<I>>;
  if (v.is_int64()) {
    if (!std::in_range<Plain>(v.get_int64())) return ReadStatus::OutOfRange;
    out = static_cast<I>(v.get_int64());
    return ReadStatus::Ok;
  }
  if (v.is_uint64()) {
    if (!std::in_range<Plain>(v.get_uint64())) return ReadStatus::OutOfRange;
    out = static_cast<I>(v.get_uint64());
    return ReadStatus::Ok;
  }
  if (v.is_double()) {
    // Another writer may spell a whole number as 3.0 or 1e3; anything with a fraction is not an integer.
    const double d = v.get_double();
    if (!std::isfinite(d) || d != std::trunc(d)) return ReadStatus::WrongKind;
    constexpr double kTwo63 = 9223372036854775808.0;
    if (d >= -kTwo63 && d < kTwo63) {
      const auto whole = static_cast<std::int64_t>(d);
      if (!std::in_range<Plain>(whole)) return ReadStatus::OutOfRange;
      out = static_cast<I>(whole);
      return ReadStatus::Ok;
    }
    if (d >= 0 && d < 2 * kTwo63) {
      const auto whole = static_cast<std::uint64_t>(d);
      if (!std::in_range<Plain>(whole)) return ReadStatus::OutOfRange;
      out = static_cast<I>(whole);
      return ReadStatus::Ok;
    }
    return ReadStatus::OutOfRange;
  }
  return ReadStatus::WrongKind;
}

inline ReadStatus ReadDouble(const boost::json::value& v, double& out) {
  if (!v.is_number()) return ReadStatus::WrongKind;
  const double d = v.to_number<double>();
  // A literal too large for a double parses as infinity; storing it would poison the game's maths.
  if (!std::isfinite(d)) return ReadStatus::OutOfRange;
  out = d;
  return ReadStatus::Ok;
}

inline ReadStatus ReadFloat(const boost::json::value& v, float& out) {
  double d = 0.0;
  const ReadStatus status = ReadDouble(v, d);
  if (status != ReadStatus::Ok) return status;
  const auto f = static_cast<float>(d);
  if (!std::isfinite(f)) return ReadStatus::OutOfRange;
  out = f;
  return ReadStatus::Ok;
}

template <class T>
constexpr std::string_view ExpectedKind() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return "integer";
  else if constexpr (std::is_floating_point_v<T>)
    return "number";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (IsVector<T>::value)
    return "array";
  else
    return "object";
}

template <class T>
void ReadMembers(ReadContext& cx, const boost::json::object& object, T& record);

// Applies `v` to `field`; on a mismatch logs, leaves `field` untouched and returns false.
template <class T>
bool ReadValue(ReadContext& cx, const boost::json::value& v, T& field) {
  ReadStatus status = ReadStatus::WrongKind;
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_bool()) {
      field = v.get_bool();
      status = ReadStatus::Ok;
    }
  } else if constexpr (std::is_integral_v<T>) {
    status = ReadInteger(v, field);
  } else if constexpr (std::is_same_v<T, float>) {
    status = ReadFloat(v, field);
  } else if constexpr (std::is_same_v<T, double>) {
    status = ReadDouble(v, field);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    status = ReadInteger(v, raw);
    if (status == ReadStatus::Ok) field = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) {
      field.assign(v.get_string().data(), v.get_string().size());
      status = ReadStatus::Ok;
    }
  } else if constexpr (IsVector<T>::value) {
    if (v.is_array()) {
      // Built aside and swapped in whole: one bad element keeps the old list rather than a partial one.
      const boost::json::array& array = v.get_array();
      T fresh;
      fresh.reserve(array.size());
      const std::size_t pathLength = cx.path.size();
      for (std::size_t i = 0; i < array.size(); ++i) {
        typename T::value_type item{};
        PushIndex(cx.path, i);
        const bool ok = ReadValue(cx, array[i], item);
        cx.path.resize(pathLength);
        if (!ok) return false;
        fresh.push_back(std::move(item));
      }
      field = std::move(fresh);
      return true;
    }
  } else if constexpr (kIsRecord<T>) {
    if (v.is_object()) {
      ReadMembers(cx, v.get_object(), field);
      return true;
    }
  } else {
    static_assert(kAlwaysFalse<T>,
                  "FromJsonOverwrite reads bool, integers, float, double, enums, std::string, std::vector and "
                  "records described with Boost.Describe");
  }
  if (status == ReadStatus::Ok) return true;
  WarnNotApplied(cx.path, v, ExpectedKind<T>(), status);
  return false;
}

template <class T>
void ReadMembers(ReadContext& cx, const boost::json::object& object, T& record) {
  namespace bd = boost::describe;
  boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>([&](auto base) {
    using Base = typename decltype(base)::type;
    if constexpr (kIsRecord<Base>) ReadMembers<Base>(cx, object, static_cast<Base&>(record));
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>([&](auto member) {
    const boost::json::value* v = object.if_contains(member.name);
    if (v == nullptr) return;
    const std::size_t pathLength = cx.path.size();
    PushMember(cx.path, member.name);
    ReadValue(cx, *v, record.*member.pointer);
    cx.path.resize(pathLength);
  });
}

}  // namespace json_detail

// Applies a parsed object over `record`: members present replace their fields (a list as a whole,
// a nested record member by member), absent and unknown members change nothing, and a member of the
// wrong kind or out of range keeps its field with a warning. False, with an error, when `value` is
// not an object.
template <class T>
bool FromJsonOverwrite(const boost::json::value& value, T& record) {
  static_assert(json_detail::kIsRecord<T>, "FromJsonOverwrite needs a record described with Boost.Describe");
  if (!value.is_object()) {
    json_detail::ErrorNotAnObject(value, TypeName<T>());
    return false;
  }
  json_detail::ReadContext cx;
  json_detail::ReadMembers(cx, value.get_object(), record);
  return true;
}

// The same from text. Invalid JSON logs an error and leaves `record` exactly as it was: the text is
// parsed whole before anything is applied. Templated on the text type because the library lets strings
// convert to a value, which would make a plain string_view overload ambiguous.
template <class Text, class T>
requires std::convertible_to<const Text&, std::string_view>
bool FromJsonOverwrite(const Text& text, T& record) {
  boost::json::value value;
  if (!json_detail::ParseRecordText(std::string_view(text), value, TypeName<T>())) return false;
  return FromJsonOverwrite(value, record);
}

}  // namespace engine
