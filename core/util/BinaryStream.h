#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian bytes with length-prefixed UTF-8 strings, the length in 7-bit groups (low group first, the high
// bit set on every byte but the last): the form of the stored type records.
class BinaryWriter {
 public:
  void WriteByte(std::uint8_t value) { _bytes.push_back(value); }
  void Write7BitEncodedInt(std::uint32_t value);
  void WriteString(std::string_view text);
  const std::vector<std::uint8_t>& bytes() const { return _bytes; }
  std::vector<std::uint8_t> Take() { return std::move(_bytes); }

 private:
  std::vector<std::uint8_t> _bytes;
};

// Every read is bounds-checked: past the end, or for a malformed length, it gives none and the reader stays
// where it was.
class BinaryReader {
 public:
  explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::optional<std::uint8_t> ReadByte();
  // At most five bytes, for a value below 2^31.
  std::optional<std::uint32_t> Read7BitEncodedInt();
  std::optional<std::string> ReadString();

  std::size_t position() const { return _at; }
  std::size_t remaining() const { return _bytes.size() - _at; }

 private:
  std::span<const std::uint8_t> _bytes;
  std::size_t _at = 0;
};
