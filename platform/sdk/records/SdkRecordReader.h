#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <exception>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordTraits.h"

// Reads the SDK's result records. Unlike the game's own files, where a bad member keeps its field, an SDK
// result is all or nothing: any member that does not fit its field makes the whole text fail, so that a
// half-read result can never look like a success.
namespace Pelm {

// The name under which a field's property form may also appear: "_" + the field's name, unless a record
// spells its property otherwise.
template <class T>
struct PropertyName {
  static std::string_view Override(std::string_view /*field*/) { return {}; }
};

namespace sdk_json {

using engine::json_detail::IsVector;
using engine::json_detail::kIsRecord;

struct Failure {
  std::string message;  // names the member and the kinds, never the value
};

inline bool Fail(Failure& failure, const std::string& path, std::string_view why) {
  failure.message = "member '" + (path.empty() ? std::string("(root)") : path) + "' " + std::string(why);
  return false;
}

inline std::string WrongKind(const boost::json::value& v, std::string_view want) {
  return "holds " + std::string(engine::JsonKindName(v)) + ", want " + std::string(want);
}

template <class T>
bool NamesField(std::string_view key, std::string_view field) {
  if (key == field) return true;
  const std::string_view spelled = PropertyName<T>::Override(field);
  if (!spelled.empty()) return key == spelled;
  return key.size() == field.size() + 1 && key.front() == '_' && key.substr(1) == field;
}

template <class T>
bool ReadRecord(const boost::json::object& object, T& record, std::string& path, Failure& failure);

template <class T>
bool ReadValue(const boost::json::value& v, T& field, std::string& path, Failure& failure) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_bool()) return Fail(failure, path, WrongKind(v, "true or false"));
    field = v.get_bool();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if (v.is_int64()) {
      field = v.get_int64();
    } else if (v.is_uint64() && std::in_range<std::int64_t>(v.get_uint64())) {
      field = static_cast<std::int64_t>(v.get_uint64());
    } else {
      return Fail(failure, path, v.is_uint64() ? "is out of range for a 64-bit integer" : WrongKind(v, "integer"));
    }
  } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
    std::int64_t wide = 0;
    if (v.is_int64()) {
      wide = v.get_int64();
    } else if (v.is_uint64()) {
      return Fail(failure, path, "is out of range for a 32-bit integer");
    } else {
      return Fail(failure, path, WrongKind(v, "integer"));
    }
    if (!std::in_range<std::int32_t>(wide)) return Fail(failure, path, "is out of range for a 32-bit integer");
    field = static_cast<T>(wide);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!v.is_number()) return Fail(failure, path, WrongKind(v, "number"));
    const double d = v.to_number<double>();
    if (!std::isfinite(d)) return Fail(failure, path, "is too large for a number");
    field = d;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_null()) {
      field.clear();  // none
    } else if (v.is_string()) {
      field.assign(v.get_string().data(), v.get_string().size());
    } else {
      return Fail(failure, path, WrongKind(v, "string"));
    }
  } else if constexpr (IsVector<T>::value) {
    if (v.is_null()) {
      field.clear();
      return true;
    }
    if (!v.is_array()) return Fail(failure, path, WrongKind(v, "array"));
    const boost::json::array& array = v.get_array();
    T fresh;
    fresh.reserve(array.size());
    const std::size_t length = path.size();
    for (std::size_t i = 0; i < array.size(); ++i) {
      engine::json_detail::PushIndex(path, i);
      typename T::value_type item{};
      if (!ReadValue(array[i], item, path, failure)) return false;
      path.resize(length);
      fresh.push_back(std::move(item));
    }
    field = std::move(fresh);
  } else if constexpr (kIsRecord<T>) {
    T fresh{};
    if (v.is_object()) {
      if (!ReadRecord(v.get_object(), fresh, path, failure)) return false;
    } else if (!v.is_null()) {
      return Fail(failure, path, WrongKind(v, "object"));
    }
    field = std::move(fresh);
  } else {
    static_assert(engine::json_detail::kAlwaysFalse<T>, "SDK records hold bool, int, 64-bit, double, enums, "
                                                        "std::string, std::vector and described records");
  }
  return true;
}

// Offers one member to the record's fields, its bases' first. Set `taken` when a field had that name.
template <class T>
bool ReadMember(std::string_view key, const boost::json::value& v, T& record, std::string& path, Failure& failure,
                bool& taken) {
  namespace bd = boost::describe;
  bool ok = true;
  boost::mp11::mp_for_each<bd::describe_bases<T, bd::mod_public>>([&](auto base) {
    using Base = typename decltype(base)::type;
    if (ok && !taken) ok = ReadMember<Base>(key, v, static_cast<Base&>(record), path, failure, taken);
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>([&](auto member) {
    if (!ok || taken || !NamesField<T>(key, member.name)) return;
    taken = true;
    const std::size_t length = path.size();
    engine::json_detail::PushMember(path, member.name);
    ok = ReadValue(v, record.*member.pointer, path, failure);
    if (ok) path.resize(length);
  });
  return ok;
}

// Members in the text's order, so of two spellings of one field the later wins; unknown ones are skipped.
template <class T>
bool ReadRecord(const boost::json::object& object, T& record, std::string& path, Failure& failure) {
  for (const auto& member : object) {
    bool taken = false;
    const std::string_view key(member.key().data(), member.key().size());
    if (!ReadMember(key, member.value(), record, path, failure, taken)) return false;
  }
  return true;
}

// Parses SDK text: strict JSON whose strings must be valid UTF-8.
bool ParseText(std::string_view text, boost::json::value& out, Failure& failure);

// Logs a record that did not read: "errro:" (or the given prefix), the failure and where it happened.
// Never throws.
void LogParseFailure(std::string_view prefix, const Failure& failure, const std::string& typeName);

}  // namespace sdk_json

// A record from an SDK text; any failure gives the record's defaults (for a result, flag -1) and one
// information line. Never throws.
template <class T>
T ParseRecord(std::string_view text, std::string_view failurePrefix = "errro:") {
  sdk_json::Failure failure;
  try {
    boost::json::value value;
    if (sdk_json::ParseText(text, value, failure)) {
      if (!value.is_object()) {
        failure.message = "the text is " + std::string(engine::JsonKindName(value)) + ", not an object";
      } else {
        T record{};
        std::string path;
        if (sdk_json::ReadRecord(value.get_object(), record, path, failure)) return record;
      }
    }
  } catch (const std::exception& e) {
    failure.message = e.what();
  }
  sdk_json::LogParseFailure(failurePrefix, failure, engine::TypeName<T>());
  return T{};
}

}  // namespace Pelm
