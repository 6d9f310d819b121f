/*
 * Encodes a type, with its type arguments, as bytes and decodes it again. Write puts each type
 * before its arguments, and ReadAt follows the same order recursively while checking every name
 * against the registry. A failure at any depth discards the whole type, since each level returns
 * nothing when an argument is missing.
 */
#include "logic/calls/SerializableType.h"

#include "core/Prelude.h"
#include "core/logging/D.h"
#include "core/util/BinaryStream.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

namespace {

// Nesting deeper than any real type: a record that claims more is damaged, and is refused before the
// recursion could exhaust the stack.
constexpr int kMaxDepth = 16;

// Undoes the suffix added by Write: "int, Module" becomes "int", and a name without a comma is
// kept whole.
std::string WithoutModule(const std::string& qualified) { return qualified.substr(0, qualified.find(',')); }

std::optional<StoredType> ReadAt(BinaryReader& reader, int depth) {
  // The outermost type has depth 0, so depth 16 is still read and depth 17 is refused.
  if (depth > kMaxDepth) {
    D::Error("Sequencer", "A stored type record nests deeper than", kMaxDepth, "levels");
    return std::nullopt;
  }
  const std::optional<std::uint8_t> count = reader.ReadByte();
  if (!count) {
    D::Error("Sequencer", "A stored type record ends before its kind");
    return std::nullopt;
  }
  // A stored absence of type is valid at the outermost level and is not logged; as a type argument
  // it makes the enclosing type fail.
  if (*count == SerializableType::NO_TYPE) return std::nullopt;
  const std::optional<std::string> qualified = reader.ReadString();
  if (!qualified) {
    D::Error("Sequencer", "A stored type record ends inside its name");
    return std::nullopt;
  }
  const TypeRegistry& registry = TypeRegistry::Get();
  StoredType type{WithoutModule(*qualified), {}};
  const int arity = registry.GenericArity(type.name);
  // The arity is tested first because a generic definition is accepted by its arity alone.
  if (arity == 0 && !registry.KnowsTypeName(type.name)) {
    D::Error("Can't find type; '" + *qualified + "'");
    return std::nullopt;
  }
  // A count of 0 on a generic name gives the bare definition, without arguments.
  if (*count == 0 || arity == 0) return type;
  for (int i = 0; i < *count; ++i) {
    std::optional<StoredType> argument = ReadAt(reader, depth + 1);
    if (!argument) {
      D::Error("Sequencer", "The stored type", type.name, "lacks its type argument", i);
      return std::nullopt;
    }
    type.arguments.push_back(std::move(*argument));
  }
  // A definition taking two arguments is refused when the record supplied only one.
  if (static_cast<int>(type.arguments.size()) != arity) {
    D::Error("Sequencer", "The stored type", type.name, "takes", arity, "type arguments, not", type.arguments.size());
    return std::nullopt;
  }
  return type;
}

}  // namespace

std::string StoredType::FullName() const {
  if (arguments.empty()) return name;
  std::string full = name + "[";
  // Arguments are named recursively, so nesting shows as "A`2[int,B`1[float]]".
  for (std::size_t i = 0; i < arguments.size(); ++i) full += (i > 0 ? "," : "") + arguments[i].FullName();
  return full + "]";
}

void SerializableType::Write(BinaryWriter& writer, const std::optional<StoredType>& type) {
  if (!type) {
    writer.WriteByte(NO_TYPE);
    return;
  }
  writer.WriteByte(static_cast<std::uint8_t>(type->arguments.size()));
  writer.WriteString(type->name + ", " + MODULE_NAME);
  for (const StoredType& argument : type->arguments) Write(writer, argument);
}

std::optional<StoredType> SerializableType::Read(BinaryReader& reader) { return ReadAt(reader, 0); }

void SerializableType::OnBeforeSerialize() {
  BinaryWriter writer;
  Write(writer, type);
  data = writer.Take();
}

void SerializableType::OnAfterDeserialize() {
  // A record that cannot be read leaves type empty, while data keeps its bytes.
  BinaryReader reader(data);
  type = Read(reader);
}

}  // namespace GameLogic
