/*
 * Turns records into wire bytes and back. Encode drives a writer, and Decode a reader, through the
 * record's Before hook and then its fields, and both turn a wire error or a failed allocation into
 * a false result. The writer appends to one growing vector, while the reader walks memory it does
 * not own, using a position that reads move forward. Variable-length data starts with an int32
 * count, which the reader checks against the bytes left before it copies anything.
 */
#include "platform/services/cloud/ZindleBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Quarn {

namespace {
// Counts travel as int32, so 2147483647 is the largest length that can be written, and the
// reader's position has the same limit.
constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

// --- ZindleBufferBase

void ZindleBufferBase::BeforeEncode(ZindleBufferWriter&) const {}
void ZindleBufferBase::BeforeDecode(ZindleBufferReader&) {}

bool ZindleBufferBase::Encode(std::vector<std::uint8_t>& out) const {
  // Works in a local writer and copies to `out` only on success, so a failure halfway through a
  // record cannot leave part of it there.
  ZindleBufferWriter writer;
  if (!Encode(writer)) return false;
  out = writer.GetBufferData();
  return true;
}

bool ZindleBufferBase::Encode(ZindleBufferWriter& writer) const {
  // Only these three exception types become false; anything else a record throws goes on to the
  // caller. After a failure the writer still holds what was appended before it.
  try {
    BeforeEncode(writer);
    WriteTo(writer);
    return true;
  } catch (const ZindleError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

bool ZindleBufferBase::Decode(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr) return false;
  ZindleBufferReader reader;
  reader.SetBuffer(bytes, size);
  return Decode(reader);
}

bool ZindleBufferBase::Decode(ZindleBufferReader& reader) {
  try {
    BeforeDecode(reader);
    ReadFrom(reader);
    return true;
  } catch (const ZindleError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// --- ByteConverter

std::vector<std::uint8_t> ByteConverter::String2Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string ByteConverter::Bytes2String(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// --- ZindleBufferWriter

void ZindleBufferWriter::Reserve(std::size_t len) {
  // With a capacity of 128, 126 bytes used and 4 needed, only 2 are free, so the capacity becomes
  // 2 * (128 + 4) = 264.
  if (_capacity - _stream.size() >= len) return;
  _capacity = 2 * (_capacity + len);
  _stream.reserve(_capacity);
}

void ZindleBufferWriter::WriteCount(std::size_t count) {
  // Checked before the cast, which would turn 2147483648 into a negative count, and the reader
  // takes a negative count as empty.
  if (count > kMaxCount) throw ZindleError("a count does not fit in 32 bits");
  WriteInteger(static_cast<std::int32_t>(count));
}

void ZindleBufferWriter::WriteString(std::string_view text) {
  WriteCount(text.size());
  Reserve(text.size());
  _stream.insert(_stream.end(), text.begin(), text.end());
}

void ZindleBufferWriter::WriteBytes(std::span<const std::uint8_t> bytes, int len) {
  // A span too long for an int32 count becomes -2, so the negative check below throws for it as it
  // does for a bad explicit length.
  if (len == -1) len = bytes.size() > kMaxCount ? -2 : static_cast<int>(bytes.size());
  if (len < 0 || static_cast<std::size_t>(len) > bytes.size())
    throw ZindleError("a byte count does not match its array");
  WriteInteger(static_cast<std::int32_t>(len));
  Reserve(static_cast<std::size_t>(len));
  _stream.insert(_stream.end(), bytes.begin(), bytes.begin() + len);
}

void ZindleBufferWriter::WriteRecord(const ZindleBufferBase& record) {
  // Calls the hook and the fields directly instead of Encode, so an exception in a nested record
  // reaches the outermost Encode and fails the whole record.
  record.BeforeEncode(*this);
  record.WriteTo(*this);
}

// --- ZindleBufferReader

void ZindleBufferReader::SetBuffer(const std::uint8_t* data, std::size_t size) {
  // Positions are 32-bit; a larger buffer is read as far as they reach.
  _buffer = data;
  _size = data == nullptr ? 0 : std::min(size, kMaxCount);
  _hasBuffer = data != nullptr;
  _position = 0;
}

void ZindleBufferReader::Reset() {
  _buffer = nullptr;
  _size = 0;
  _hasBuffer = false;
  _position = 0;
}

void ZindleBufferReader::Take(void* out, std::size_t count) {
  // Has no bounds check of its own: each caller first makes sure that `count` bytes are left.
  // Copying with memcpy also lets an integer start at an unaligned position.
  std::memcpy(out, _buffer + _position, count);
  _position += static_cast<std::int32_t>(count);
}

bool ZindleBufferReader::ReadBool(bool& target) {
  if (IsEof()) return false;
  std::uint8_t byte = 0;
  Take(&byte, 1);
  target = byte != 0;
  return target;
}

void ZindleBufferReader::ReadString(std::string& target) {
  std::int32_t count = 0;
  ReadInteger(count);
  // At the end of the buffer ReadInteger leaves the count at 0, so a missing, empty or
  // negative-length string returns here and the target keeps its value.
  if (count <= 0) return;
  if (static_cast<std::size_t>(count) > BytesLeft())
    throw ZindleError("a string of " + std::to_string(count) + " bytes runs past the end");
  target.assign(reinterpret_cast<const char*>(_buffer + _position), static_cast<std::size_t>(count));
  _position += count;
}

void ZindleBufferReader::ReadBytes(std::vector<std::uint8_t>& target) {
  std::int32_t count = 0;
  ReadInteger(count);
  if (count <= 0) return;
  if (static_cast<std::size_t>(count) > BytesLeft())
    throw ZindleError("a byte array of " + std::to_string(count) + " bytes runs past the end");
  target.assign(_buffer + _position, _buffer + _position + count);
  _position += count;
}

std::int32_t ZindleBufferReader::ReadElementCount() {
  std::int32_t count = 0;
  ReadInteger(count);
  // With 10 bytes left a count of 11 is refused, but 10 passes even for int32 elements; the third
  // of those finds only 2 bytes and ReadInteger throws.
  if (count > 0 && static_cast<std::size_t>(count) > BytesLeft())
    throw ZindleError("a count of " + std::to_string(count) + " exceeds the " + std::to_string(BytesLeft()) +
                      " bytes left");
  return count;  // a negative count reads as no elements
}

int ZindleBufferReader::ReadArray(std::span<std::uint8_t> buffer) {
  std::int32_t count = 0;
  ReadInteger(count);
  if (count <= 0 || static_cast<std::size_t>(count) >= buffer.size()) return 0;
  if (static_cast<std::size_t>(count) > BytesLeft())
    throw ZindleError("an array of " + std::to_string(count) + " bytes runs past the end");
  Take(buffer.data(), static_cast<std::size_t>(count));
  return count;
}

}  // namespace Quarn
