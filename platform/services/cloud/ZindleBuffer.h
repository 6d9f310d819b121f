#pragma once

#include <bit>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The binary form of every record passed to and from the cloud-profile library: big-endian two's-complement
// integers, strings and byte arrays as an int32 count and the bytes, lists and dictionaries as an int32 count
// and the elements, nested records inline. It depends on nothing but the standard library and Boost, so
// the decoder can be built on its own for fuzzing.
namespace Quarn {

class ZindleBufferWriter;
class ZindleBufferReader;

// Raised inside an encode or decode and turned into a false result there; never leaves Encode or Decode.
class ZindleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of every record. WriteTo and ReadFrom give the record's own fields in wire order; BeforeEncode and
// BeforeDecode come first and carry what a base adds in front of them.
class ZindleBufferBase {
 public:
  virtual ~ZindleBufferBase() = default;

  virtual void WriteTo(ZindleBufferWriter& writer) const = 0;
  virtual void ReadFrom(ZindleBufferReader& reader) = 0;
  virtual void BeforeEncode(ZindleBufferWriter& writer) const;
  virtual void BeforeDecode(ZindleBufferReader& reader);

  // False, with `out` untouched, when the record cannot be written.
  bool Encode(std::vector<std::uint8_t>& out) const;
  bool Encode(ZindleBufferWriter& writer) const;
  // `bytes` null means there is no array at all, which fails; an empty array decodes (as nothing read).
  // Fields read before a failure keep what they read.
  bool Decode(const std::uint8_t* bytes, std::size_t size);
  bool Decode(std::span<const std::uint8_t> bytes) { return Decode(bytes.data() ? bytes.data() : kEmpty, bytes.size()); }
  // Continues at the reader's position.
  bool Decode(ZindleBufferReader& reader);

 protected:
  ZindleBufferBase() = default;
  ZindleBufferBase(const ZindleBufferBase&) = default;
  ZindleBufferBase& operator=(const ZindleBufferBase&) = default;

 private:
  static constexpr std::uint8_t kEmpty[1] = {0};
};

// A record whose fields, in wire order, are its Boost.Describe members.
template <class Self>
class ZindleRecord : public ZindleBufferBase {
 public:
  void WriteTo(ZindleBufferWriter& writer) const override;
  void ReadFrom(ZindleBufferReader& reader) override;
};

template <class T>
inline constexpr bool kIsZindleRecord = std::is_base_of_v<ZindleBufferBase, T>;
template <class T>
inline constexpr bool kIsWireEnum = std::is_enum_v<T> && sizeof(T) == 4;

template <class T>
struct IsZindleList : std::false_type {};
template <class T>
struct IsZindleList<std::vector<T>> : std::true_type {};
template <class T>
struct IsZindleMap : std::false_type {};
template <class K, class V>
struct IsZindleMap<std::map<K, V>> : std::true_type {};

// Byte order of the wire (big-endian) against the host's.
struct ByteConverter {
  template <class T>
  static T ToWire(T value) {
    static_assert(std::is_integral_v<T>);
    if constexpr (std::endian::native == std::endian::little) return Reverse(value);
    return value;
  }
  template <class T>
  static T FromWire(T value) {
    return ToWire(value);
  }
  static std::vector<std::uint8_t> String2Bytes(std::string_view text);
  static std::string Bytes2String(std::span<const std::uint8_t> bytes);

 private:
  template <class T>
  static T Reverse(T value) {
    using U = std::make_unsigned_t<T>;
    U in = static_cast<U>(value);
    U out = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      out = static_cast<U>((out << 8) | (in & 0xFFu));
      in = static_cast<U>(in >> 8);
    }
    return static_cast<T>(out);
  }
};

class ZindleBufferWriter {
 public:
  static constexpr std::size_t kInitialCapacity = 128;

  ZindleBufferWriter() { _stream.reserve(_capacity); }

  // Grows to twice (capacity + len) when fewer than `len` bytes are free.
  void Reserve(std::size_t len);
  std::size_t capacity() const { return _capacity; }
  std::size_t length() const { return _stream.size(); }
  std::vector<std::uint8_t> GetBufferData() const { return _stream; }

  void WriteBool(bool value) { WriteInteger<std::uint8_t>(value ? 1 : 0); }
  template <class T>
  void WriteInteger(T value);
  // Count, then the UTF-8 bytes; an empty string writes count 0.
  void WriteString(std::string_view text);
  // Count `len` (the whole span when -1), then that many bytes.
  void WriteBytes(std::span<const std::uint8_t> bytes, int len = -1);
  void WriteRecord(const ZindleBufferBase& record);

  // Chooses the rule by the value's type; a type without one does not compile.
  template <class T>
  void Write(const T& value);

 private:
  void WriteCount(std::size_t count);
  std::vector<std::uint8_t> _stream;
  std::size_t _capacity = kInitialCapacity;
};

class ZindleBufferReader {
 public:
  ZindleBufferReader() = default;
  explicit ZindleBufferReader(std::span<const std::uint8_t> buffer) { SetBuffer(buffer.data(), buffer.size()); }

  // A null `data` is no buffer at all.
  void SetBuffer(const std::uint8_t* data, std::size_t size);
  void Reset();
  void ResetPosition() { _position = 0; }
  bool IsEof() const { return !_hasBuffer || static_cast<std::size_t>(_position) >= _size; }
  std::int32_t position() const { return _position; }
  std::size_t BytesLeft() const { return IsEof() ? 0 : _size - static_cast<std::size_t>(_position); }

  // Reads into `target` and gives it back. A read that starts at the end leaves the target as it was.
  template <class T>
  T& Read(T& target);
  // A read bool at the end gives false (the target keeps its value).
  bool ReadBool(bool& target);
  // Reads a count n and copies n bytes into `buffer` only when 0 < n < its size; gives n then, else 0.
  int ReadArray(std::span<std::uint8_t> buffer);

 private:
  template <class T>
  void ReadInteger(T& target);
  void ReadString(std::string& target);
  void ReadBytes(std::vector<std::uint8_t>& target);
  // A count of elements each taking at least one byte: more than the bytes left cannot be right, and is
  // refused before anything is made for it.
  std::int32_t ReadElementCount();
  void Take(void* out, std::size_t count);

  const std::uint8_t* _buffer = nullptr;
  std::size_t _size = 0;
  bool _hasBuffer = false;
  std::int32_t _position = 0;
};

// --- templates

template <class T>
void ZindleBufferWriter::WriteInteger(T value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  const T wire = ByteConverter::ToWire(value);
  Reserve(sizeof(T));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&wire);
  _stream.insert(_stream.end(), bytes, bytes + sizeof(T));
}

template <class T>
void ZindleBufferWriter::Write(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    WriteBool(value);
  } else if constexpr (std::is_integral_v<T>) {
    WriteInteger(value);
  } else if constexpr (kIsWireEnum<T>) {
    WriteInteger(static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteString(value);
  } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    WriteBytes(value);
  } else if constexpr (kIsZindleRecord<T>) {
    WriteRecord(value);
  } else if constexpr (IsZindleList<T>::value) {
    WriteCount(value.size());
    for (const auto& element : value) Write(element);
  } else if constexpr (IsZindleMap<T>::value) {
    WriteCount(value.size());
    for (const auto& [key, entry] : value) {
      Write(key);
      Write(entry);
    }
  } else {
    static_assert(sizeof(T) == 0, "no wire form for this type");
  }
}

template <class T>
void ZindleBufferReader::ReadInteger(T& target) {
  if (IsEof()) return;
  if (BytesLeft() < sizeof(T)) throw ZindleError("an integer is cut off at byte " + std::to_string(_position));
  T wire;
  Take(&wire, sizeof(T));
  target = ByteConverter::FromWire(wire);
}

template <class T>
T& ZindleBufferReader::Read(T& target) {
  if constexpr (std::is_same_v<T, bool>) {
    ReadBool(target);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(target);
  } else if constexpr (kIsWireEnum<T>) {
    // Any int32 is a valid value of these enumerations: the library may send codes not named here.
    auto raw = static_cast<std::int32_t>(target);
    ReadInteger(raw);
    target = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(target);
  } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    ReadBytes(target);
  } else if constexpr (kIsZindleRecord<T>) {
    target.BeforeDecode(*this);
    target.ReadFrom(*this);
  } else if constexpr (IsZindleList<T>::value) {
    const std::int32_t count = ReadElementCount();
    target.clear();
    for (std::int32_t i = 0; i < count; ++i) {
      typename T::value_type element{};
      Read(element);
      target.push_back(std::move(element));
    }
  } else if constexpr (IsZindleMap<T>::value) {
    target.clear();
    const std::int32_t count = ReadElementCount();
    for (std::int32_t i = 0; i < count; ++i) {
      typename T::key_type key{};
      typename T::mapped_type value{};
      Read(key);
      Read(value);
      if (!target.emplace(std::move(key), std::move(value)).second) throw ZindleError("a dictionary key repeats");
    }
  } else {
    static_assert(sizeof(T) == 0, "no wire form for this type");
  }
  return target;
}

template <class Self>
void ZindleRecord<Self>::WriteTo(ZindleBufferWriter& writer) const {
  const Self& self = static_cast<const Self&>(*this);
  boost::mp11::mp_for_each<boost::describe::describe_members<Self, boost::describe::mod_public>>(
      [&](auto member) { writer.Write(self.*member.pointer); });
}

template <class Self>
void ZindleRecord<Self>::ReadFrom(ZindleBufferReader& reader) {
  Self& self = static_cast<Self&>(*this);
  boost::mp11::mp_for_each<boost::describe::describe_members<Self, boost::describe::mod_public>>(
      [&](auto member) { reader.Read(self.*member.pointer); });
}

}  // namespace Quarn
