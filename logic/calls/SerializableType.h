#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BinaryReader;
class BinaryWriter;

namespace GameLogic {

// A type as stored records name it: the registry's name, and for a generic type the name of its definition
// with one entry per type argument.
struct StoredType {
  std::string name;
  std::vector<StoredType> arguments;

  // "List`1[int]" for a generic type, else the name.
  std::string FullName() const;
  friend bool operator==(const StoredType&, const StoredType&) = default;
};

// The stored description of a type, kept as bytes. Layout, recursive: one byte n (255 no type, 0 a plain type,
// else the number of type arguments of a generic type); unless n is 255, the module-qualified name as a
// length-prefixed string (a generic type's is its definition's); for a generic type, n further entries.
struct SerializableType {
  static constexpr std::uint8_t NO_TYPE = 255;
  // Every type of the game and its platform layer lives in one module.
  static constexpr const char* MODULE_NAME = "Brisel";

  std::optional<StoredType> type;  // not stored
  std::vector<std::uint8_t> data;

  SerializableType() = default;
  explicit SerializableType(std::optional<StoredType> stored) : type(std::move(stored)) {}

  static void Write(BinaryWriter& writer, const std::optional<StoredType>& type);
  // None for no type, and, logged, for a truncated record or a name that resolves to no type.
  static std::optional<StoredType> Read(BinaryReader& reader);

  // Before the record is stored: data from type. After it is loaded: type from data.
  void OnBeforeSerialize();
  void OnAfterDeserialize();
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(SerializableType, (), (data))
}  // namespace GameLogic
