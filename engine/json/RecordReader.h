#pragma once

#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/json/FieldRules.h"
#include "engine/json/JsonText.h"
#include "engine/json/MathFields.h"
#include "engine/json/RecordTraits.h"

namespace engine {

// How well a document fitted its record.
struct RecordFit {
  bool applied = false;  // the document was an object (and, read from text, valid JSON)
  int refused = 0;       // members and list elements that did not fit and were not applied
  int replaced = 0;      // strings kept with their invalid UTF-8 replaced
  explicit operator bool() const { return applied; }
  // Every member the document holds was applied as it stands.
  bool Whole() const { return applied && refused == 0 && replaced == 0; }
};

namespace json_detail {

struct ReadContext {
  std::string source;  // the file or record being read, for messages
  std::string path;    // where the reader is in it
  RecordFit fit;
};

// Logs a member or element that was not applied (an error) or was applied repaired (a warning), naming
// source and path.
void LogNotApplied(const ReadContext& cx, const boost::json::value& got, std::string_view expected,
                     field_rules::ReadStatus status);
// Parses a record's text; logs and returns false when it is not JSON.
bool ParseRecordText(std::string_view text, boost::json::value& out, const std::string& source);
void ErrorNotAnObject(const boost::json::value& value, const std::string& source);

template <class T>
constexpr std::string_view ExpectedKind() {
  if constexpr (IsVector<T>::value)
    return "array";
  else if constexpr (field_rules::kIsScalar<T>)
    return field_rules::ExpectedKind<T>();
  else
    return "object";
}

template <class T>
void ReadMembers(ReadContext& cx, const boost::json::object& object, T& record);

// Applies `v` to `field`; on a mismatch logs, leaves `field` untouched and returns false.
template <class T>
bool ReadValue(ReadContext& cx, const boost::json::value& v, T& field) {
  using field_rules::ReadStatus;
  ReadStatus status = ReadStatus::WrongKind;
  if constexpr (field_rules::kIsScalar<T>) {
    status = field_rules::ReadScalar(v, field);
  } else if constexpr (IsVector<T>::value) {
    if (v.is_array()) {
      const std::size_t pathLength = cx.path.size();
      field_rules::ReadList(v.get_array(), field, [&](std::size_t i, const boost::json::value& item, auto& element) {
        PushIndex(cx.path, i);
        const bool ok = ReadValue(cx, item, element);
        cx.path.resize(pathLength);
        return ok;
      });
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
  if (status == ReadStatus::Replaced)
    ++cx.fit.replaced;
  else
    ++cx.fit.refused;
  LogNotApplied(cx, v, ExpectedKind<T>(), status);
  return field_rules::Applied(status);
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

// Applies a parsed object over `record`: members present replace their fields (a list as a whole, a
// nested record member by member), absent and unknown members change nothing, and a member of the wrong
// kind or out of range keeps its field. A list keeps the elements that fit, in order. Every refusal is
// logged as an error naming `source` and the member's path, and counted in the answer, which is false
// (with an error) when `value` is not an object. `source` defaults to the record's type name.
template <class T>
RecordFit FromJsonOverwrite(const boost::json::value& value, T& record, std::string_view source = {}) {
  static_assert(json_detail::kIsRecord<T>, "FromJsonOverwrite needs a record described with Boost.Describe");
  json_detail::ReadContext cx;
  cx.source = source.empty() ? TypeName<T>() : std::string(source);
  if (!value.is_object()) {
    json_detail::ErrorNotAnObject(value, cx.source);
    return cx.fit;
  }
  cx.fit.applied = true;
  json_detail::ReadMembers(cx, value.get_object(), record);
  return cx.fit;
}

// The same from text. Invalid JSON logs an error and leaves `record` exactly as it was: the text is
// parsed whole before anything is applied. Templated on the text type because the library lets strings
// convert to a value, which would make a plain string_view overload ambiguous.
template <class Text, class T>
requires std::convertible_to<const Text&, std::string_view>
RecordFit FromJsonOverwrite(const Text& text, T& record, std::string_view source = {}) {
  const std::string name = source.empty() ? TypeName<T>() : std::string(source);
  boost::json::value value;
  if (!json_detail::ParseRecordText(std::string_view(text), value, name)) return {};
  return FromJsonOverwrite(value, record, name);
}

}  // namespace engine
