#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's side of the values that cross into the adapter library: texts and byte arrays that may be
// none (a null pointer on the other side), and the outcome of a call that may not reach the library.
namespace Pelm {

// A text argument that can be none. None crosses as a null pointer, "" as a pointer to a single NUL.
class PelmText {
 public:
  PelmText() = default;
  PelmText(std::nullptr_t) {}
  PelmText(std::nullopt_t) {}
  PelmText(const char* text) : _none(text == nullptr), _text(text != nullptr ? text : "") {}
  PelmText(std::string_view text) : _none(false), _text(text) {}
  PelmText(const std::string& text) : _none(false), _text(text) {}
  PelmText(const std::optional<std::string>& text)
      : _none(!text.has_value()), _text(text.has_value() ? std::string_view(*text) : std::string_view()) {}

  bool none() const { return _none; }
  std::string_view view() const { return _text; }

 private:
  bool _none = true;
  std::string_view _text;
};

// A byte-array argument that can be none. The library reads the caller's own bytes during the call; they
// are never copied. None crosses as a null pointer; an empty array as a valid pointer with count 0.
class PelmBytes {
 public:
  PelmBytes() = default;
  PelmBytes(std::nullptr_t) {}
  PelmBytes(std::nullopt_t) {}
  PelmBytes(const std::vector<std::uint8_t>& bytes) : _none(false), _bytes(bytes) {}
  PelmBytes(std::span<const std::uint8_t> bytes) : _none(false), _bytes(bytes) {}
  PelmBytes(const std::optional<std::vector<std::uint8_t>>& bytes)
      : _none(!bytes.has_value()),
        _bytes(bytes.has_value() ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>()) {}

  bool none() const { return _none; }
  std::size_t size() const { return _bytes.size(); }
  // The pointer the library gets: null for none, never null otherwise.
  const std::uint8_t* data() const;

 private:
  bool _none = true;
  std::span<const std::uint8_t> _bytes;
};

enum class PelmCallError {
  None,
  LoadError,       // the library or the entry's symbol cannot be found; the call did not happen
  NotImplemented,  // the operation exists only on another platform; nothing was sent
};

// What became of a call. Asynchronous outcomes come later through the callback bridge, not here.
struct PelmStatus {
  PelmCallError error = PelmCallError::None;
  std::string failure;  // why, when the call did not happen

  bool ok() const { return error == PelmCallError::None; }
};

// A call's result; when the call did not happen `value` holds the result's sound default.
template <class T>
struct PelmResult : PelmStatus {
  T value{};
};

template <>
struct PelmResult<void> : PelmStatus {};

// A NUL-terminated copy of a text argument, released when it goes out of scope.
class NativeTextCopy {
 public:
  explicit NativeTextCopy(const PelmText& text);
  const char* get() const { return _none ? nullptr : _copy.c_str(); }

 private:
  bool _none;
  std::string _copy;
};

// The library's bool: any non-zero value is true.
inline bool FromNativeBool(std::int32_t value) { return value != 0; }
inline std::int32_t ToNativeBool(bool value) { return value ? 1 : 0; }

// Takes over a text the library allocated: copies it (null is none) and releases it with free.
std::optional<std::string> TakeNativeText(char* text);

// The count that crosses beside a byte array: the caller's count, kept within the array so the library
// never reads past it. A count outside the array is logged and cut back.
std::int32_t CrossedByteCount(const PelmBytes& bytes, std::int32_t count, std::string_view entry);

}  // namespace Pelm
