#pragma once

#include <boost/json/value.hpp>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/JsonText.h"

// The rules every reader of authored or stored fields applies to one JSON value: scenes and assets
// (engine/reflect/FieldCodec.h) and saved records (engine/json/RecordReader.h) alike. A value that does
// not fit leaves its field as it was; the reader logs it with its path.
namespace engine::field_rules {

enum class ReadStatus {
  Ok,
  Replaced,    // applied, with invalid UTF-8 sequences replaced by U+FFFD
  WrongKind,   // not applied: another kind of value, or a fraction for an integer
  OutOfRange,  // not applied: a number the field cannot hold
};

inline bool Applied(ReadStatus status) { return status == ReadStatus::Ok || status == ReadStatus::Replaced; }

inline ReadStatus ReadBool(const boost::json::value& v, bool& out) {
  if (!v.is_bool()) return ReadStatus::WrongKind;
  out = v.get_bool();
  return ReadStatus::Ok;
}

// Range-checked: 3000000000 does not fit an int, 300 not a uint8_t, -1 not an unsigned. Another writer may
// spell a whole number as 3.0 or 1e3; anything with a fraction is not an integer.
template <class I>
ReadStatus ReadInteger(const boost::json::value& v, I& out) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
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
    const double d = v.get_double();
    if (!std::isfinite(d) || d != std::trunc(d)) return ReadStatus::WrongKind;
    // Converted only inside the 64-bit ranges: casting a larger double is undefined.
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
  if (!std::isfinite(f)) return ReadStatus::OutOfRange;  // 1e39 fits a double, not a float
  out = f;
  return ReadStatus::Ok;
}

// The files are UTF-8 text: a string that is not is kept with its bad sequences replaced, so it can
// never be written back raw.
inline ReadStatus ReadString(const boost::json::value& v, std::string& out) {
  if (!v.is_string()) return ReadStatus::WrongKind;
  const std::string_view text(v.get_string().data(), v.get_string().size());
  if (IsValidUtf8(text)) {
    out.assign(text);
    return ReadStatus::Ok;
  }
  out = WithInvalidUtf8Replaced(text);
  return ReadStatus::Replaced;
}

// An enum stored as its number, range-checked against its underlying type.
template <class E>
ReadStatus ReadEnumNumber(const boost::json::value& v, E& out) {
  std::underlying_type_t<E> raw{};
  const ReadStatus status = ReadInteger(v, raw);
  if (status == ReadStatus::Ok) out = static_cast<E>(raw);
  return status;
}

template <class T>
inline constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
ReadStatus ReadScalar(const boost::json::value& v, T& out) {
  static_assert(kIsScalar<T>);
  if constexpr (std::is_same_v<T, bool>)
    return ReadBool(v, out);
  else if constexpr (std::is_integral_v<T>)
    return ReadInteger(v, out);
  else if constexpr (std::is_same_v<T, float>)
    return ReadFloat(v, out);
  else if constexpr (std::is_floating_point_v<T>) {
    double d = 0.0;
    const ReadStatus status = ReadDouble(v, d);
    if (status == ReadStatus::Ok) out = static_cast<T>(d);
    return status;
  } else if constexpr (std::is_enum_v<T>)
    return ReadEnumNumber(v, out);
  else
    return ReadString(v, out);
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
  else
    return "value";
}

// What a refusal says after the field's name: "holds 300, out of range for this field", "has the wrong
// kind (string, want integer)", "held invalid UTF-8, replaced".
std::string RefusalText(ReadStatus status, const boost::json::value& got, std::string_view expected);

// A list is built aside and replaces the field whole: an element that does not fit is left out (the
// element reader logs it with its index) and the elements that fit are kept in order. Room is reserved
// first so elements never move: scene references are filled into them once the scene exists, and
// moving the finished list keeps its buffer.
// readElement(index, value, element) answers whether the element is kept.
template <class List, class ReadElement>
void ReadList(const boost::json::array& array, List& field, ReadElement&& readElement) {
  List fresh;
  fresh.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    if constexpr (std::is_same_v<typename List::value_type, bool>) {
      bool item = false;  // std::vector<bool> has no element to read into
      if (readElement(i, array[i], item)) fresh.push_back(item);
    } else {
      fresh.emplace_back();
      if (!readElement(i, array[i], fresh.back())) fresh.pop_back();
    }
  }
  field = std::move(fresh);
}

}  // namespace engine::field_rules
