/*
 * Pins down the bytes in which a type is stored: a kind byte, the qualified name behind its
 * length, and for a generic type the record of its argument. Written and ReadBack run the real
 * writer and reader, while Plain builds bytes by hand, so each direction can be checked without
 * the other. Reading resolves names to known types, which is why SetUp registers them first. A
 * record that cannot be read gives no type and logs an error.
 */
#include "logic/calls/SerializableType.h"

#include "core/Prelude.h"
#include "core/util/BinaryStream.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/nodes/Bookmark.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;
using engine::LogCapture;
using engine::LogLevel;
using Bytes = std::vector<std::uint8_t>;

Bytes Written(const std::optional<StoredType>& type) {
  BinaryWriter writer;
  SerializableType::Write(writer, type);
  return writer.Take();
}

std::optional<StoredType> ReadBack(const Bytes& bytes) {
  BinaryReader reader(bytes);
  return SerializableType::Read(reader);
}

// The kind byte, then the name with its one-byte length.
Bytes Plain(const std::string& qualified, std::uint8_t kind = 0) {
  // The length fits one byte only below 128, so longer names must not be passed in. "int, Brisel"
  // becomes 0, 11 and then its eleven characters.
  Bytes bytes{kind, static_cast<std::uint8_t>(qualified.size())};
  bytes.insert(bytes.end(), qualified.begin(), qualified.end());
  return bytes;
}

StoredType ListOf(StoredType element) { return StoredType{"List`1", {std::move(element)}}; }

class SerializableTypeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterEngineTypes();
    TypeRegistry::Get().Register<Bookmark>();
  }
};

TEST_F(SerializableTypeTest, NoTypeIsOneByteAndAPlainTypeIsZeroThenItsQualifiedName) {
  EXPECT_EQ(Written(std::nullopt), Bytes{255});
  EXPECT_EQ(Written(StoredType{"int", {}}), Plain("int, Brisel"));
  EXPECT_EQ(Written(ListOf(StoredType{"int", {}})), [] {
    // Kind 1 announces one argument, whose own complete record follows directly. A nested list
    // repeats the same pattern.
    Bytes bytes = Plain("List`1, Brisel", 1);
    const Bytes argument = Plain("int, Brisel");
    bytes.insert(bytes.end(), argument.begin(), argument.end());
    return bytes;
  }());
}

TEST_F(SerializableTypeTest, ALongNameHasItsLengthInSevenBitGroupsLowFirst) {
  BinaryWriter writer;
  writer.WriteString(std::string(200, 'x'));
  // Two length bytes and 200 characters. A group holds at most 127, so 200 needs two, and the high
  // bit set in the first byte says that another follows.
  ASSERT_EQ(writer.bytes().size(), 202u);
  EXPECT_EQ(writer.bytes()[0], 0xC8);  // 200 = 0x48 + 1 x 128
  EXPECT_EQ(writer.bytes()[1], 0x01);
  BinaryReader reader(writer.bytes());
  EXPECT_EQ(reader.ReadString(), std::string(200, 'x'));
}

TEST_F(SerializableTypeTest, RecordsReadBackAsTheTypesTheyWereWrittenFrom) {
  const std::optional<StoredType> cases[] = {
      std::nullopt,
      StoredType{"int", {}},
      StoredType{"GameLogic.Bookmark", {}},
      ListOf(StoredType{"Vector3", {}}),
      ListOf(ListOf(StoredType{"GameLogic.Bookmark", {}})),
  };
  for (const auto& type : cases) {
    SCOPED_TRACE(type ? type->FullName() : "none");
    LogCapture capture;
    EXPECT_EQ(ReadBack(Written(type)), type);
    // A failed read also gives no type, so in the case without a type only the empty log tells
    // success from failure.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  }
}

TEST_F(SerializableTypeTest, ANameThatResolvesToNoTypeGivesNoneAndSaysWhich) {
  LogCapture capture;
  EXPECT_EQ(ReadBack(Plain("Nowhere.Thing, Brisel")), std::nullopt);
  EXPECT_TRUE(capture.Contains("Can't find type; 'Nowhere.Thing, Brisel'")) << capture.Dump();
}

// Truncated or malformed bytes give none with a log line, never a read past the end.
TEST_F(SerializableTypeTest, DamagedRecordsGiveNone) {
  Bytes cut = Plain("int, Brisel");
  // The length byte still says 11 while ten characters remain.
  cut.pop_back();
  Bytes missingArgument = Plain("List`1, Brisel", 1);
  Bytes noneArgument = missingArgument;
  noneArgument.push_back(255);
  // Both arguments are well formed and the bytes are complete; the fault lies in the count, as a
  // List`1 takes one.
  Bytes twoArguments = Plain("List`1, Brisel", 2);
  for (int i = 0; i < 2; ++i) {
    const Bytes argument = Plain("int, Brisel");
    twoArguments.insert(twoArguments.end(), argument.begin(), argument.end());
  }
  Bytes deep;
  // Each header opens one more level, and no plain type ever closes the chain.
  for (int i = 0; i < 40; ++i) {
    const Bytes level = Plain("List`1, Brisel", 1);
    deep.insert(deep.end(), level.begin(), level.end());
  }
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // 0x7F claims 127 characters where three follow. Five bytes of 0xFF and a 0x01 make six groups,
  // more than a 32-bit length can need. Four bytes of 0xFF and a 0x0F give 4 x 7 + 4 = 32 set
  // bits, one more than a non-negative signed length can hold.
  const Case cases[] = {
      {"empty", {}},
      {"kind only", {0}},
      {"name cut short", cut},
      {"length runs past the end", {0, 0x7F, 'i', 'n', 't'}},
      {"length of six groups", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"length beyond 31 bits", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
      {"generic without its argument", missingArgument},
      {"generic with no type as its argument", noneArgument},
      {"generic with too many arguments", twoArguments},
      {"nested beyond any real type", deep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture capture;
    EXPECT_EQ(ReadBack(c.bytes), std::nullopt);
    EXPECT_GE(capture.Count(LogLevel::Error), 1u);
  }
}

// A count on a type that is no generic definition is read as that type, its arguments left unread.
TEST_F(SerializableTypeTest, ACountOnAPlainTypeGivesThePlainType) {
  // No bytes follow the name, so the read would fail if it went looking for the two arguments that
  // the count announces.
  EXPECT_EQ(ReadBack(Plain("Vector3, Brisel", 2)), (StoredType{"Vector3", {}}));
}

TEST_F(SerializableTypeTest, TheRecordIsStoredAsItsBytesAndTakenApartWhenLoaded) {
  SerializableType record(ListOf(StoredType{"int", {}}));
  record.OnBeforeSerialize();
  const boost::json::value stored = WriteField(record);
  // Only the bytes are stored. OnBeforeSerialize must therefore run before WriteField, and the
  // type is missing after loading until OnAfterDeserialize rebuilds it.
  ASSERT_TRUE(stored.as_object().contains("data"));
  EXPECT_FALSE(stored.as_object().contains("type"));
  SerializableType loaded;
  FieldReadContext context;
  ASSERT_TRUE(ReadField(stored, loaded, context));
  EXPECT_EQ(loaded.data, record.data);
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded.type, record.type);
}

}  // namespace
