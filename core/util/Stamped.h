#pragma once

#include <bit>
#include <cstdint>
#include <ostream>
#include <type_traits>

#include "engine/math/Vector3.h"

// A count that moves whenever a Stamped field takes a new value, anywhere in the process. A reader that
// keeps copies of such fields compares the count with the one its copies were made at: unchanged, every
// copy is still exact. Only movement is ever compared, never a value, so it needs no reset between runs
// or tests. Written and read on the main thread only, like the fields it watches.
class StampedChanges {
 public:
  static std::uint64_t count() { return _count; }
  static void Note() { ++_count; }

 private:
  static inline std::uint64_t _count = 0;
};

// A count of its own for one group of Stamped fields, which moves its parent's count too (StampedChanges,
// or a wider group's): a reader that copies the groups apart copies again only the group that changed.
template <class Group, class Parent = StampedChanges>
class StampedCount {
 public:
  static std::uint64_t count() { return _count; }
  static void Note() {
    ++_count;
    Parent::Note();
  }

 private:
  static inline std::uint64_t _count = 0;
};

// A public field whose every change moves StampedChanges, and its group's own count when Changes is a
// StampedCount. It reads as a T; assignment and the compound operators write through it. An assignment of
// the same bits is no change. Constructing one is not a change either: a new object reaches a reader's
// copies only through its owner's registration.
template <class T, class Changes = StampedChanges>
class Stamped {
 public:
  constexpr Stamped() = default;
  // Explicit, so that `flag ? field : value` has one way to convert.
  constexpr explicit Stamped(T value) : _value(value) {}
  constexpr Stamped(const Stamped&) = default;

  Stamped& operator=(const Stamped& other) { return *this = other._value; }
  Stamped& operator=(T value) {
    if (std::bit_cast<Bits>(value) != std::bit_cast<Bits>(_value)) Changes::Note();
    _value = value;
    return *this;
  }
  constexpr operator T() const { return _value; }

  template <class U>
  Stamped& operator+=(const U& u) { return *this = static_cast<T>(_value + u); }
  template <class U>
  Stamped& operator-=(const U& u) { return *this = static_cast<T>(_value - u); }
  template <class U>
  Stamped& operator*=(const U& u) { return *this = static_cast<T>(_value * u); }
  template <class U>
  Stamped& operator/=(const U& u) { return *this = static_cast<T>(_value / u); }
  template <class U>
  Stamped& operator|=(const U& u) { return *this = static_cast<T>(_value | u); }
  template <class U>
  Stamped& operator&=(const U& u) { return *this = static_cast<T>(_value & u); }
  template <class U>
  Stamped& operator^=(const U& u) { return *this = static_cast<T>(_value ^ u); }

  // Only where a T prints: a test's printer asks of every field, an enum's too.
  friend std::ostream& operator<<(std::ostream& out, const Stamped& field)
    requires requires(std::ostream& o, const T& v) { o << v; }
  {
    return out << field._value;
  }

 private:
  // bool, int and float: compared by their bits, so 0.0 and -0.0 differ and a NaN equals itself.
  using Bits = std::conditional_t<sizeof(T) == 1, std::uint8_t, std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
  static_assert(sizeof(T) == sizeof(Bits), "Stamped holds one-, four- or eight-byte values");
  T _value{};
};

// A vector of three Stamped components: `field.z = 1` and `field.x += 2` move the count as a whole
// assignment does. The layout is a Vector3's.
template <class Changes>
class Stamped<engine::Vector3, Changes> {
 public:
  Stamped<float, Changes> x, y, z;

  constexpr Stamped() = default;
  constexpr explicit Stamped(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Stamped(const Stamped&) = default;

  Stamped& operator=(const Stamped& other) { return *this = static_cast<engine::Vector3>(other); }
  Stamped& operator=(const engine::Vector3& v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
  }
  constexpr operator engine::Vector3() const { return {x, y, z}; }

  // Computed as a Vector3's own operators do.
  Stamped& operator+=(const engine::Vector3& v) { return *this = static_cast<engine::Vector3>(*this) + v; }
  Stamped& operator-=(const engine::Vector3& v) { return *this = static_cast<engine::Vector3>(*this) - v; }
  Stamped& operator*=(float d) { return *this = static_cast<engine::Vector3>(*this) * d; }
  Stamped& operator/=(float d) { return *this = static_cast<engine::Vector3>(*this) / d; }

  friend std::ostream& operator<<(std::ostream& out, const Stamped& field) {
    return out << static_cast<engine::Vector3>(field);
  }
  // Bit equality with a plain vector, for a record of the value that a refresh was computed from (a generic
  // SameBits(const T&, const T&) cannot deduce one T from the two).
  friend bool SameBits(const engine::Vector3& record, const Stamped& field) {
    const engine::Vector3 value = field;
    return std::bit_cast<std::uint32_t>(record.x) == std::bit_cast<std::uint32_t>(value.x) &&
           std::bit_cast<std::uint32_t>(record.y) == std::bit_cast<std::uint32_t>(value.y) &&
           std::bit_cast<std::uint32_t>(record.z) == std::bit_cast<std::uint32_t>(value.z);
  }
};
