#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/RecordTraits.h"
#include "platform/sdk/records/SecretMask.h"

// The records' text forms for logs: one "label:value" line per field, a list's elements after the
// record's own lines. Secrets are masked by the field's name.
namespace Pelm::text_form {

inline void Number(std::string& out, double value) {
  char buffer[400];  // the widest fixed form of a double
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

template <class T>
void Scalar(std::string& out, std::string_view name, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(value);
  } else if constexpr (std::is_enum_v<T>) {
    out += std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    Number(out, static_cast<double>(value));
  } else {
    out += MaskedValue(name, value);
  }
}

// "label:value\n".
template <class T>
void Line(std::string& out, std::string_view label, const T& value, std::string_view fieldName = {}) {
  out += label;
  out += ':';
  Scalar(out, fieldName.empty() ? label : fieldName, value);
  out += '\n';
}

// One element of a list on its own line (a record's text already ends its lines).
inline void Element(std::string& out, const std::string& text) {
  out += text;
  if (text.empty() || text.back() != '\n') out += '\n';
}

template <class T>
void Fields(std::string& out, const T& record);
template <class T>
void Lists(std::string& out, const T& record);

// Every field of the record and its bases, labelled with its name; then its lists' elements.
template <class T>
std::string Of(const T& record) {
  std::string out;
  Fields(out, record);
  Lists(out, record);
  return out;
}

template <class T>
void Fields(std::string& out, const T& record) {
  namespace bd = boost::describe;
  boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>([&](auto base) {
    using Base = typename decltype(base)::type;
    Fields<Base>(out, static_cast<const Base&>(record));
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>([&](auto member) {
    using Field = std::remove_cvref_t<decltype(record.*member.pointer)>;
    if constexpr (!engine::json_detail::IsVector<Field>::value && !engine::json_detail::kIsRecord<Field>)
      Line(out, member.name, record.*member.pointer);
  });
}

template <class T>
void Lists(std::string& out, const T& record) {
  namespace bd = boost::describe;
  boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>([&](auto base) {
    using Base = typename decltype(base)::type;
    Lists<Base>(out, static_cast<const Base&>(record));
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>([&](auto member) {
    using Field = std::remove_cvref_t<decltype(record.*member.pointer)>;
    if constexpr (engine::json_detail::IsVector<Field>::value)
      for (const auto& item : record.*member.pointer) Element(out, item.ToString());
  });
}

}  // namespace Pelm::text_form
