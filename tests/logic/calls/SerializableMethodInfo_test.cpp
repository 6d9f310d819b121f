/*
 * Tests how a reference to a registered operation becomes plain data and is found again after
 * loading. SetMethod and OnBeforeSerialize fill a record with the declaring type, name, flags and
 * parameter types; OnAfterDeserialize searches with these and sets methodInfo, which is null when
 * nothing matches. The last test covers the texts that ReflectionUtils builds for display.
 */
#include "logic/calls/SerializableMethodInfo.h"

#include "core/Prelude.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/calls/ReflectionUtils.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;
using engine::LogCapture;

// The bodies are empty because the tests look these operations up without calling them. Flash is
// overloaded, so its name does not settle which one is meant, and Reset is static, which changes
// the recorded flags.
class Signal : public Component {
 public:
  void Flash(int times, float brightness) { (void)times, (void)brightness; }
  void Flash(int times) { (void)times; }
  bool IsLit() const { return false; }
  static void Reset(int to) { (void)to; }
};

class SerializableMethodInfoTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get()
        .Register<Signal>("Signal")
        .Method<void, Signal, int, float>("Flash", &Signal::Flash, {"times", "brightness"})
        .Method<void, Signal, int>("Flash", &Signal::Flash, {"times"})
        .Method("IsLit", &Signal::IsLit)
        .StaticMethod("Reset", &Signal::Reset, {"to"});
    info = TypeRegistry::Get().Find("Signal");
  }
  // Stored and loaded again, as a scene would.
  static SerializableMethodInfo RoundTrip(SerializableMethodInfo record) {
    // record is a copy, so the caller's own stays as it was. The hooks must enclose the codec: the
    // first prepares the fields that WriteField stores, and the second can search only once
    // ReadField has filled them.
    record.OnBeforeSerialize();
    SerializableMethodInfo loaded;
    FieldReadContext context;
    EXPECT_TRUE(ReadField(WriteField(record), loaded, context));
    loaded.OnAfterDeserialize();
    return loaded;
  }
  // Points at the registry's entry for Signal; the fixture does not own it.
  const TypeInfo* info = nullptr;
};

TEST_F(SerializableMethodInfoTest, AnOperationIsFoundAgainByItsTypeNameFlagsAndParameterTypes) {
  const TypeRegistry& registry = TypeRegistry::Get();
  const MethodInfo* flashOne = registry.FindMethod(*info, "Flash", {"int"});
  const MethodInfo* flashTwo = registry.FindMethod(*info, "Flash", {"int", "float"});
  const MethodInfo* reset = registry.FindStaticMethod(*info, "Reset", {"int"});
  const MethodInfo* isLit = registry.FindMethod(*info, "IsLit", {});
  for (const MethodInfo* method : {flashOne, flashTwo, reset, isLit}) {
    ASSERT_NE(method, nullptr);
    SCOPED_TRACE(method->name + " " + std::to_string(method->parameters.size()));
    SerializableMethodInfo record;
    record.SetMethod(method);
    record.OnBeforeSerialize();
    // A static operation is recorded as 16 | 8 = 24, an instance one as 16 | 4 = 20.
    EXPECT_EQ(record.flags, method->isStatic ? 16 | 8 : 16 | 4);
    EXPECT_EQ(record.methodName, method->name);
    EXPECT_EQ(record.parameters.size(), method->parameters.size());
    // Comparing pointers shows that the very same registry entry is found, which also keeps the
    // two Flash overloads apart.
    EXPECT_EQ(RoundTrip(record).methodInfo, method);
  }
}

TEST_F(SerializableMethodInfoTest, WhatNoLongerMatchesIsNotFound) {
  const MethodInfo* flashOne = TypeRegistry::Get().FindMethod(*info, "Flash", {"int"});
  SerializableMethodInfo record;
  record.SetMethod(flashOne);
  record.OnBeforeSerialize();
  // Each copy differs from the good record in one respect: 32 in place of 16, 8 in place of 4,
  // another name, or another parameter type. A single mismatch is enough to find nothing.
  SerializableMethodInfo nonPublic = record;
  nonPublic.flags = 32 | 4;
  SerializableMethodInfo asStatic = record;
  asStatic.flags = 16 | 8;
  SerializableMethodInfo renamed = record;
  renamed.methodName = "Blink";
  SerializableMethodInfo otherParameter = record;
  otherParameter.parameters[0] = SerializableType(StoredType{"string", {}});
  otherParameter.parameters[0].OnBeforeSerialize();
  for (SerializableMethodInfo* changed : {&nonPublic, &asStatic, &renamed, &otherParameter}) {
    changed->OnAfterDeserialize();
    EXPECT_EQ(changed->methodInfo, nullptr);
  }
  // Without recorded parameter types the name alone is enough.
  SerializableMethodInfo byName = record;
  // Either Flash overload would satisfy this search, so only the name is checked and not which of
  // them was picked.
  byName.parameters.clear();
  byName.OnAfterDeserialize();
  ASSERT_NE(byName.methodInfo, nullptr);
  EXPECT_EQ(byName.methodInfo->name, "Flash");
}

TEST_F(SerializableMethodInfoTest, ADeclaringTypeThatIsGoneFindsNothing) {
  // The record is put together by hand because an unregistered type has no operation that could be
  // given to SetMethod.
  SerializableMethodInfo record;
  record.type = SerializableType(StoredType{"Gone.Type", {}});
  // Loading reads the type from its stored bytes, so they have to be filled first; the logged
  // message comes from that read.
  record.type.OnBeforeSerialize();
  record.methodName = "Flash";
  record.flags = 16 | 4;
  LogCapture capture;
  record.OnAfterDeserialize();
  EXPECT_EQ(record.methodInfo, nullptr);
  EXPECT_TRUE(capture.Contains("Can't find type; 'Gone.Type, Brisel'"));
}

TEST_F(SerializableMethodInfoTest, DisplayNamesForTheEditor) {
  // int and float gain a capital while bool stays as it is, and a namespace is dropped, so
  // GameLogic.Bookmark is shown as Bookmark.
  EXPECT_EQ(ReflectionUtils::FriendlyName(""), "");
  EXPECT_EQ(ReflectionUtils::FriendlyName("int"), "Int");
  EXPECT_EQ(ReflectionUtils::FriendlyName("float"), "Float");
  EXPECT_EQ(ReflectionUtils::FriendlyName("Object"), ReflectionUtils::ENGINE_OBJECT_WORD);
  EXPECT_EQ(ReflectionUtils::FriendlyName("GameLogic.Bookmark"), "Bookmark");
  EXPECT_EQ(ReflectionUtils::FriendlyName("bool"), "bool");
  const TypeRegistry& registry = TypeRegistry::Get();
  // The two spaces after the comma belong to the expected text. An operation without parameters
  // gets brackets with nothing between them.
  EXPECT_EQ(ReflectionUtils::MethodString(*registry.FindMethod(*info, "Flash", {"int", "float"})),
            "Void Flash( Int,  Float )");
  EXPECT_EQ(ReflectionUtils::MethodString(*registry.FindMethod(*info, "IsLit", {})), "bool IsLit()");
}

}  // namespace
