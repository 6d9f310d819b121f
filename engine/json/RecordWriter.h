#pragma once

#include <boost/mp11/algorithm.hpp>
#include <string>
#include <type_traits>

#include "engine/json/JsonText.h"
#include "engine/json/MathFields.h"
#include "engine/json/RecordTraits.h"

namespace engine {

namespace json_detail {

struct WriteContext {
  std::string out;
  std::string path;  // where the writer is, for warnings
};

void WarnNonFinite(const std::string& path);

template <class T>
void WriteValue(WriteContext& cx, const T& value);

template <class T>
void WriteMembers(WriteContext& cx, const T& record, bool& first) {
  namespace bd = boost::describe;
  boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>([&](auto base) {
    using Base = typename decltype(base)::type;
    if constexpr (kIsRecord<Base>) WriteMembers<Base>(cx, static_cast<const Base&>(record), first);
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>([&](auto member) {
    if (!first) cx.out += ',';
    first = false;
    AppendJsonString(cx.out, member.name);
    cx.out += ':';
    const std::size_t pathLength = cx.path.size();
    PushMember(cx.path, member.name);
    WriteValue(cx, record.*member.pointer);
    cx.path.resize(pathLength);
  });
}

template <class T>
void WriteValue(WriteContext& cx, const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
    AppendJsonInteger(cx.out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!AppendJsonFloat(cx.out, value)) WarnNonFinite(cx.path);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!AppendJsonDouble(cx.out, value)) WarnNonFinite(cx.path);
  } else if constexpr (std::is_enum_v<T>) {
    AppendJsonInteger(cx.out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(cx.out, value);
  } else if constexpr (IsVector<T>::value) {
    cx.out += '[';
    const std::size_t pathLength = cx.path.size();
    std::size_t index = 0;
    for (const auto& item : value) {
      if (index > 0) cx.out += ',';
      PushIndex(cx.path, index++);
      WriteValue(cx, static_cast<const typename T::value_type&>(item));
      cx.path.resize(pathLength);
    }
    cx.out += ']';
  } else if constexpr (kIsRecord<T>) {
    cx.out += '{';
    bool first = true;
    WriteMembers(cx, value, first);
    cx.out += '}';
  } else {
    static_assert(kAlwaysFalse<T>,
                  "ToJson stores bool, integers, float, double, enums, std::string, std::vector and "
                  "records described with Boost.Describe");
  }
}

}  // namespace json_detail

// The record as compact JSON: public fields of the bases first, then its own in declaration order.
// Floats and doubles take their shortest round-trip text; NaN and infinities, which JSON cannot hold,
// are written as 0 with a warning so a save never becomes unreadable.
template <class T>
std::string ToJson(const T& record) {
  json_detail::WriteContext cx;
  json_detail::WriteValue(cx, record);
  return std::move(cx.out);
}

}  // namespace engine
