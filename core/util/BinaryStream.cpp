/*
 * Writes and reads bytes and length-prefixed strings. The writer only appends, while the reader
 * moves _at forward once a read has succeeded. WriteString and ReadString both build on the 7-bit
 * length methods, so the two sides must change together.
 */
#include "core/util/BinaryStream.h"

void BinaryWriter::Write7BitEncodedInt(std::uint32_t value) {
  while (value >= 0x80u) {
    // The cast keeps the low 8 bits: 300 is written as 0xAC and then 0x02, which reads back as 44
    // + (2 << 7).
    _bytes.push_back(static_cast<std::uint8_t>(value | 0x80u));
    value >>= 7;
  }
  _bytes.push_back(static_cast<std::uint8_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
  Write7BitEncodedInt(static_cast<std::uint32_t>(text.size()));
  _bytes.insert(_bytes.end(), text.begin(), text.end());
}

std::optional<std::uint8_t> BinaryReader::ReadByte() {
  if (_at >= _bytes.size()) return std::nullopt;
  return _bytes[_at++];
}

std::optional<std::uint32_t> BinaryReader::Read7BitEncodedInt() {
  std::uint32_t value = 0;
  // Works on a copy of the position, so a failed read leaves _at untouched.
  std::size_t at = _at;
  for (int group = 0; group < 5; ++group) {
    if (at >= _bytes.size()) return std::nullopt;
    const std::uint8_t byte = _bytes[at++];
    // The fifth group holds bits 28 to 30 only; anything more is not a length.
    if (group == 4 && byte > 0x07u) return std::nullopt;
    value |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * group);
    if ((byte & 0x80u) == 0) {
      _at = at;
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> BinaryReader::ReadString() {
  const std::size_t start = _at;
  const std::optional<std::uint32_t> length = Read7BitEncodedInt();
  if (!length || *length > remaining()) {
    // The length was already consumed, so a string that runs past the end has to step back over
    // it.
    _at = start;
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), *length);
  _at += *length;
  return text;
}
