/*
 * Registers component types under string names, then finds and calls their methods through those
 * names with arguments packed as values. A lookup takes the method name plus the list of parameter
 * type names and can fall back on a registered base type. The invoker then checks the arguments
 * and reports whether the call took place. The registry is reached through one shared accessor, so
 * the fixture registers its types again before each test, and some tests add further types.
 */
#include "engine/reflect/TypeRegistry.h"

#include <boost/describe.hpp>

#include "support/EngineTest.h"

using namespace engine;

namespace {

// Each method leaves a trace in opened or lastLabel or returns a value, so a test can tell whether
// a call made by name really ran.
class Door : public Component {
 public:
  int opened = 0;
  std::string lastLabel;
  void Open() { ++opened; }
  // A default argument is not part of a function pointer's type, so the registry cannot see it and
  // it has to be given again at registration.
  void OpenWith(const std::string& label, int times = 1) {
    lastLabel = label;
    opened += times;
  }
  int Count() const { return opened; }
  // A coroutine: the count rises only after the wait is over, which lets a test tell a started
  // routine from a finished one.
  Routine OpenSlowly(float seconds) {
    co_await WaitForSeconds{seconds};
    ++opened;
  }
  void Target(GameObject* target) { lastLabel = target ? target->name : "none"; }
};

// Declares nothing of its own, so an operation found on it must come from its base.
class SlidingDoor : public Door {};

// Describes its base, so registering another one does not compile.
class Hatch : public SlidingDoor {
 public:
  int depth = 0;
};
// Only the direct base is described. This type serves the compile-time checks below and is never
// registered.
BOOST_DESCRIBE_STRUCT(Hatch, (SlidingDoor), (depth))
static_assert(detail::IsDescribedBase<Hatch, SlidingDoor>());
static_assert(!detail::IsDescribedBase<Hatch, Door>(), "an indirect base is not the described base");
static_assert(detail::IsDescribedBase<SlidingDoor, Door>(), "a type that describes no base is not checked");

class Window : public Component {
 public:
  void Shut() {}
};

class TypeRegistryTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before the types are registered.
    EngineTest::SetUp();
    TypeRegistry::Get()
        .Register<Door>("Door")
        .Method("Open", &Door::Open)
        .Method("OpenWith", &Door::OpenWith, {"label", "times"}, {Value(1)})
        .Method("Count", &Door::Count)
        .Method("OpenSlowly", &Door::OpenSlowly, {"seconds"})
        .Method("Target", &Door::Target, {"target"});
    // Without the base link, lookups on SlidingDoor would not reach the methods of Door.
    TypeRegistry::Get().Register<SlidingDoor>("SlidingDoor").Base<Door>();
  }
  const TypeRegistry& registry() { return TypeRegistry::Get(); }
};

TEST_F(TypeRegistryTest, OperationsCarryParameterTypesNamesDefaultsAndReturnKinds) {
  const TypeInfo* info = registry().Find("Door");
  ASSERT_NE(info, nullptr);
  const MethodInfo* openWith = registry().FindMethod(*info, "OpenWith", {"string", "int"});
  ASSERT_NE(openWith, nullptr);
  EXPECT_EQ(openWith->parameters[0].name, "label");
  EXPECT_FALSE(openWith->parameters[0].defaultValue.has_value());
  ASSERT_TRUE(openWith->parameters[1].defaultValue.has_value());
  EXPECT_EQ(std::get<int>(*openWith->parameters[1].defaultValue), 1);
  EXPECT_EQ(openWith->returnKind, ReturnKind::Nothing);
  EXPECT_EQ(registry().FindMethod(*info, "Count", {})->returnKind, ReturnKind::Value);
  EXPECT_EQ(registry().FindMethod(*info, "OpenSlowly", {"float"})->returnKind, ReturnKind::Routine);
  // A default value does not shorten the signature, so a lookup has to list both parameter types.
  EXPECT_EQ(registry().FindMethod(*info, "OpenWith", {"string"}), nullptr);
  EXPECT_EQ(registry().FindMethod(*info, "Target", {"GameObject"})->parameters[0].typeName, "GameObject");
}

TEST_F(TypeRegistryTest, InvokerConvertsArgumentsAndReportsMisfits) {
  auto* door = Make("Door")->AddComponent<SlidingDoor>();
  // The type is taken from the object itself, so this yields SlidingDoor although the methods
  // belong to Door.
  const TypeInfo* info = registry().TypeOf(*door);
  ASSERT_NE(info, nullptr);
  const MethodInfo* openWith = registry().FindMethod(*info, "OpenWith", {"string", "int"});
  ASSERT_NE(openWith, nullptr);  // found on the base
  std::vector<Value> args{Value(std::string("north")), Value(3)};
  EXPECT_TRUE(openWith->invoke(*door, args).called);
  EXPECT_EQ(door->opened, 3);
  EXPECT_EQ(door->lastLabel, "north");

  CallResult count = registry().FindMethod(*info, "Count", {})->invoke(*door, {});
  EXPECT_EQ(std::get<int>(count.value), 3);

  LogCapture capture;
  // The first call passes an integer where a string is expected. The second leaves out times, and
  // the invoker refuses it rather than filling in the default.
  std::vector<Value> wrong{Value(5), Value(3)};
  EXPECT_FALSE(openWith->invoke(*door, wrong).called);
  EXPECT_FALSE(openWith->invoke(*door, std::vector<Value>{Value(std::string("x"))}).called);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  // The count is still 3 from the successful call, so neither refused call reached the method.
  EXPECT_EQ(door->opened, 3);
}

TEST_F(TypeRegistryTest, RoutineOperationsHandBackTheirRoutine) {
  auto* door = Make("Door")->AddComponent<Door>();
  const MethodInfo* slow = registry().FindMethod(*registry().Find("Door"), "OpenSlowly", {"float"});
  std::vector<Value> args{Value(0.05f)};
  // Invoking only creates the routine and hands it back; the caller has to start it, and ownership
  // moves with std::move.
  CallResult result = slow->invoke(*door, args);
  ASSERT_TRUE(result.called);
  door->StartRoutine(std::move(result.routine));
  EXPECT_EQ(door->opened, 0);
  // Five frames of 0.02 add up to 0.1 seconds, well past the wait of 0.05.
  Frames(5, 0.02f);
  EXPECT_EQ(door->opened, 1);
}

TEST_F(TypeRegistryTest, ObjectArgumentsTravelAsHandles) {
  auto* door = Make("Door")->AddComponent<Door>();
  GameObject* target = Make("Target");
  const MethodInfo* method = registry().FindMethod(*registry().Find("Door"), "Target", {"GameObject"});
  method->invoke(*door, std::vector<Value>{ToValue(target)});
  EXPECT_EQ(door->lastLabel, "Target");
  // An empty value stands for no object and arrives as a null pointer, which Target records as
  // "none".
  method->invoke(*door, std::vector<Value>{Value{}});
  EXPECT_EQ(door->lastLabel, "none");
}

TEST_F(TypeRegistryTest, SendMessageReachesEveryComponentWithTheOperation) {
  GameObject* go = Make("Doors");
  auto* a = go->AddComponent<Door>();
  // The second component has Open only through its base, so the message must search base types
  // too.
  auto* b = go->AddComponent<SlidingDoor>();
  EXPECT_TRUE(SendMessage(go, "Open"));
  EXPECT_EQ(a->opened, 1);
  EXPECT_EQ(b->opened, 1);
  EXPECT_TRUE(SendMessage(go, "OpenWith", {Value(std::string("x")), Value(2)}));
  // One from Open plus two from OpenWith gives 3.
  EXPECT_EQ(a->opened, 3);
  // The result is false when no component on the object has the operation.
  EXPECT_FALSE(SendMessage(go, "Close"));
}

// A second type under a taken name would silently change what every scene naming it builds.
TEST_F(TypeRegistryTest, ANameTakenByAnotherTypeIsRefusedWithBothNamed) {
  LogCapture capture;
  // Registration is refused, but the chained Method call still runs. It must not add Shut to
  // Window or disturb the Door entry.
  TypeRegistry::Get().Register<Window>("Door").Method("Shut", &Window::Shut);
  EXPECT_EQ(capture.Count(LogLevel::Error, "\"Door\" is already the name of Door; Window is not registered"), 1u)
      << capture.Dump();
  // The name still leads to the first type, and the refused type cannot be found by its type
  // either.
  EXPECT_EQ(registry().Find("Door")->type, std::type_index(typeid(Door)));
  EXPECT_EQ(registry().Find(typeid(Window)), nullptr);
  EXPECT_NE(registry().FindMethod(*registry().Find("Door"), "Count", {}), nullptr);

  // The same type again only replaces its own description.
  capture.Clear();
  TypeRegistry::Get().Register<Door>("Door").Method("Open", &Door::Open);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

}  // namespace

namespace {

enum class Lock { Open = 0, Shut = 1 };

// Offers one class-level and one instance method, so a test can check that the two kinds are
// looked up separately.
class Gatehouse : public Component {
 public:
  static inline int built = 0;
  static int Build(int count) { return built += count; }
  void Bolt(Lock lock) { (void)lock; }
};

TEST_F(TypeRegistryTest, ClassOperationsAreCalledWithoutAnInstanceAndKeptApart) {
  TypeRegistry::Get()
      .Register<Gatehouse>("Gatehouse")
      .StaticMethod("Build", &Gatehouse::Build, {"count"})
      .Method("Bolt", &Gatehouse::Bolt, {"lock"});
  const TypeInfo* info = registry().Find("Gatehouse");
  const MethodInfo* build = registry().FindStaticMethod(*info, "Build", {"int"});
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->isStatic);
  // A static method leaves the instance invoker empty, so callers must check isStatic and use
  // invokeStatic.
  EXPECT_FALSE(build->invoke);
  EXPECT_EQ(registry().FindMethod(*info, "Build", {"int"}), nullptr);
  // The counter is static and outlives a single test, so it is reset to make the expected total 0
  // + 3.
  Gatehouse::built = 0;
  const std::vector<Value> args{Value(3)};
  CallResult result = build->invokeStatic(args);
  EXPECT_TRUE(result.called);
  EXPECT_EQ(std::get<int>(result.value), 3);
  // The declaring type is compared by address: it must be the registry's own entry, not an equal
  // copy.
  EXPECT_EQ(registry().DeclaringType(*build), info);
  // The enum's name is asked for through ValueTypeName, so the lookup uses the same spelling as
  // the registration.
  EXPECT_EQ(registry().DeclaringType(*registry().FindMethod(*info, "Bolt", {ValueTypeName<Lock>()})), info);
}

TEST_F(TypeRegistryTest, KnownTypeNamesAndGenericDefinitions) {
  // Registering Bolt is what makes the Lock type name known, because it appears as a parameter.
  TypeRegistry::Get().Register<Gatehouse>("Gatehouse").Method("Bolt", &Gatehouse::Bolt, {"lock"});
  for (const std::string& known : {std::string("int"), std::string("Vector3"), std::string("Door"), ValueTypeName<Lock>()})
    EXPECT_TRUE(registry().KnowsTypeName(known)) << known;
  EXPECT_FALSE(registry().KnowsTypeName("Nowhere.Thing"));
  EXPECT_FALSE(registry().KnowsTypeName(""));
  TypeRegistry::Get().RegisterGenericDefinition("Pair`2", 2);
  // The arity comes back as registered; a name that is not a generic definition gives 0.
  EXPECT_EQ(registry().GenericArity("Pair`2"), 2);
  EXPECT_EQ(registry().GenericArity("Door"), 0);
}

}  // namespace
