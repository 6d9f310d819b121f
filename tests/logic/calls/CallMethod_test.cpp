/*
 * Exercises a script node that calls an operation on a component, chosen by a stored name and
 * stored arguments. The fixture registers Lamp, wires start to call to after, and points the node
 * at the lamp. A test stores a call, starts the graph, which matches the call to a registered
 * operation, and plays from the bookmark; the call must therefore be stored before StartGraph. The
 * outcome is read from the lamp's fields, the node's status and g_trace, where after leaves its
 * name once the script has gone on.
 */
#include "logic/calls/CallMethod.h"
#include "support/ScopedFastForward.h"

#include <boost/json/parse.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "logic/GraphBuilder.h"

namespace logic_test {
namespace {

using Status = Node::Status;

enum class Glow { Off = 0, Soft = 1, Bright = 2 };

// A scene component with operations of every shape a stored call meets.
class Lamp : public Component {
 public:
  // level and fade start at -1, a value that no test stores as an argument, so finding it
  // afterwards means that no operation wrote to them.
  int level = -1;
  float fade = -1.0f;
  std::string label;
  Glow glow = Glow::Off;
  int blinks = 0;
  bool blinkEnded = false;

  void Dim(int newLevel, float newFade) {
    level = newLevel;
    fade = newFade;
  }
  // The two overloads differ in their first parameter, so the type of the first stored argument
  // decides between them.
  void Set(int newLevel) { level = newLevel; }
  void Set(std::string newLabel, int newLevel) {
    label = std::move(newLabel);
    level = newLevel;
  }
  void SetGlow(Glow newGlow) { glow = newGlow; }
  // Leaves the name of the received object in label, where a test can see which reference arrived.
  void Aim(Transform* at) { label = at != nullptr ? at->gameObject()->name : "none"; }
  // One step per frame; ends in the step after the last blink.
  Routine Blink(int frames) {
    // With 0 frames the loop is skipped and the routine ends without waiting. With 2 it counts one
    // blink in its first step, another in the second, and sets blinkEnded in the third.
    for (int i = 0; i < frames; ++i) {
      ++blinks;
      co_await NextFrame{};
    }
    blinkEnded = true;
  }
};

// The type name and the value need not agree: tests also use this to store an enumeration as a
// number, or a type name that nothing is registered under.
ParameterValue Stored(const std::string& typeName, const Value& value) {
  ParameterValue parameter;
  parameter.typeFullname = typeName;
  parameter.SetValue(value);
  return parameter;
}

class CallMethodTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    // The last braced list holds defaults for the trailing parameters: fade is 0.5 for Dim, and
    // level is 3 for the second Set. Set needs its template arguments spelled out because the
    // address of an overloaded method is ambiguous on its own.
    TypeRegistry::Get()
        .Register<Lamp>("Lamp")
        .Method("Dim", &Lamp::Dim, {"level", "fade"}, {Value(0.5f)})
        .Method<void, Lamp, int>("Set", &Lamp::Set, {"level"})
        .Method<void, Lamp, std::string, int>("Set", &Lamp::Set, {"label", "level"}, {Value(3)})
        .Method("SetGlow", &Lamp::SetGlow, {"glow"})
        .Method("Aim", &Lamp::Aim, {"at"})
        .Method("Blink", &Lamp::Blink, {"frames"});
    lampObject = Make("Lamp");
    lamp = lampObject->AddComponent<Lamp>();
    start = AddNode<Bookmark>("Start");
    call = AddNode<CallMethod>("call");
    after = AddNode<Instant>("after");
    Connect(start, call);
    Connect(call, after);
    call->targetObject = lampObject;
    call->methodSerializer.component = lamp;
  }

  // Leaves the serializer's component alone, so the one assigned in SetUp stays in use unless a
  // test replaces it.
  void Store(const std::string& method, std::vector<ParameterValue> params) {
    call->methodSerializer.methodName = method;
    call->methodSerializer.methodParams = std::move(params);
  }

  GameObject* lampObject = nullptr;
  Lamp* lamp = nullptr;
  Bookmark* start = nullptr;
  CallMethod* call = nullptr;
  Instant* after = nullptr;
};

TEST_F(CallMethodTest, CallsTheOperationWithItsStoredArgumentsAndGoesOn) {
  Store("Dim", {Stored("int", 4), Stored("float", 0.25f)});
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(lamp->level, 4);
  EXPECT_FLOAT_EQ(lamp->fade, 0.25f);
  EXPECT_EQ(call->status, Status::Finish);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_EQ(call->info(), "Lamp > Dim");
}

TEST_F(CallMethodTest, AnOperationThatGainedATrailingDefaultIsUpgraded) {
  // Only level is stored although Dim takes two parameters. Starting the graph appends fade with
  // its registered type, name and default, so the list has two entries before anything is played.
  Store("Dim", {Stored("int", 7)});
  LogCapture capture;
  StartGraph();
  ASSERT_EQ(call->methodSerializer.numParameters(), 2);
  const ParameterValue& appended = call->methodSerializer.methodParams[1];
  EXPECT_EQ(appended.typeFullname, "float");
  EXPECT_EQ(appended.name(), "fade");
  EXPECT_FLOAT_EQ(appended.floatValue, 0.5f);
  service->PlayFromBookmark(start);
  EXPECT_EQ(lamp->level, 7);
  EXPECT_FLOAT_EQ(lamp->fade, 0.5f);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

TEST_F(CallMethodTest, ADifferentTypeAtAStoredPositionTriesTheNextOperationOfThatName) {
  // A string at position 0 rules out Set(int). The overload with a label fits, and its missing
  // level comes from the default of 3.
  Store("Set", {Stored("string", std::string("hall"))});
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(lamp->label, "hall");
  EXPECT_EQ(lamp->level, 3);
  EXPECT_EQ(call->status, Status::Finish);
}

TEST_F(CallMethodTest, ACallNoOperationFitsIsLoggedAndEndsInErrorWhileTheScriptGoesOn) {
  // A float matches neither int nor string at position 0. It is not converted to an int either,
  // which is why level keeps its -1.
  Store("Set", {Stored("float", 1.0f)});
  LogCapture capture;
  StartGraph();
  EXPECT_TRUE(capture.Contains("Couldn't automatically upgrade CallMethod related to method name: Set"))
      << capture.Dump();
  service->PlayFromBookmark(start);
  EXPECT_EQ(call->status, Status::Error);
  EXPECT_EQ(lamp->level, -1);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST_F(CallMethodTest, MissingReferencesEndInError) {
  struct Case {
    const char* what;
    bool keepTarget;
    bool keepComponent;
    const char* method;
  };
  for (const Case& c : {Case{"no target object", false, true, "Set"}, Case{"no component", true, false, "Set"},
                        Case{"unknown operation", true, true, "Explode"}}) {
    SCOPED_TRACE(c.what);
    g_trace.clear();
    // The rounds share one fixture, so the serializer is replaced to drop what the previous round
    // stored or resolved. This also clears the component, which is why it is assigned again below.
    call->methodSerializer = MethodSerializer{};
    Store(c.method, {Stored("int", 2)});
    call->targetObject = c.keepTarget ? lampObject : nullptr;
    call->methodSerializer.component = c.keepComponent ? static_cast<Component*>(lamp) : nullptr;
    LogCapture capture;
    // StartGraph is not used here, so each round initialises the node by hand after changing its
    // references.
    call->OnInit();
    service->PlayFromBookmark(start);
    EXPECT_EQ(call->status, Status::Error);
    EXPECT_EQ(lamp->level, -1);
    EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  }
}

TEST_F(CallMethodTest, EnumerationsTravelAsTheirNumericValue) {
  // The argument is the plain number 2 under the enumeration's type name. It is classed as Enum,
  // held in intValue, and reaches SetGlow as Glow::Bright.
  Store("SetGlow", {Stored(ValueTypeName<Glow>(), 2)});
  StartGraph();
  EXPECT_EQ(call->methodSerializer.methodParams[0].kind(), ParameterValue::Kind::Enum);
  EXPECT_EQ(call->methodSerializer.methodParams[0].intValue, 2);
  service->PlayFromBookmark(start);
  EXPECT_EQ(lamp->glow, Glow::Bright);
}

TEST_F(CallMethodTest, AnUnknownStoredTypeIsLoggedAndMatchesNothing) {
  Store("Set", {Stored("Nonsense.Kind", 1)});
  LogCapture capture;
  StartGraph();
  EXPECT_TRUE(capture.Contains("Unable to find type info for name (Nonsense.Kind) with Assembly Qualified Name ()"))
      << capture.Dump();
  // The value 1 would suit Set(int), but the type name decides, and an unknown one fits neither
  // overload.
  EXPECT_EQ(call->methodSerializer.targetMethod(), nullptr);
}

TEST_F(CallMethodTest, ObjectArgumentsAreReadFromStoredData) {
  GameObject* door = Make("Door");
  boost::json::value data = boost::json::parse(R"({"methodName": "Aim", "methodParams": [
      {"typeFullname": "Transform", "_variableName": "at", "transformObjectValue": {"ref": "door"}}]})");
  FieldReadContext context;
  // A reference is stored as an id, and the reader asks the context for the object behind it. This
  // context answers at once, so the argument is filled before ReadField returns. The data names no
  // component; the one from SetUp still receives the call.
  context.requestReference = [&](const std::string& id, const std::type_info&, std::function<bool(Object*)> assign) {
    if (id == "door") assign(door->transform());
  };
  ASSERT_TRUE(ReadField(data, call->methodSerializer, context));
  EXPECT_EQ(context.errors, 0);
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(lamp->label, "Door");
}

TEST_F(CallMethodTest, ARoutineKeepsTheNodeRunningUntilItEnds) {
  // Two blinks mean two waits: blinks is 1 after the call and 2 after one frame, and the second
  // frame reaches the end of the routine.
  Store("Blink", {Stored("int", 2)});
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(call->status, Status::Running);
  EXPECT_EQ(lamp->blinks, 1);
  Frame();
  EXPECT_EQ(call->status, Status::Running);
  EXPECT_EQ(lamp->blinks, 2);
  Frame();
  EXPECT_TRUE(lamp->blinkEnded);
  EXPECT_EQ(call->status, Status::Finish);
  Frame();  // the sequencer sees the finish and starts what follows
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST_F(CallMethodTest, ARoutineThatEndsInItsFirstStepFinishesInsideTheCall) {
  // With no blinks there is no wait, so the script passes on to after without a frame.
  Store("Blink", {Stored("int", 0)});
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(call->status, Status::Finish);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST_F(CallMethodTest, FastForwardGivesARoutineTwoStepsInsideTheCall) {
  // One blink takes two steps, up to the wait and from there to the end, which is just what
  // fast-forward grants.
  Store("Blink", {Stored("int", 1)});
  StartGraph();
  ScopedFastForward fastForward;
  LogCapture capture;
  service->PlayFromBookmark(start);
  EXPECT_TRUE(lamp->blinkEnded);
  EXPECT_EQ(call->status, Status::Finish);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(CallMethodTest, FastForwardLeavesALongerRoutineRunningAndSaysSo) {
  // Four blinks need five steps, more than fast-forward takes. The node then reports Finish so
  // that the script can end, while the routine itself lives on.
  Store("Blink", {Stored("int", 4)});
  StartGraph();
  {
    ScopedFastForward fastForward;
    LogCapture capture;
    service->PlayFromBookmark(start);
    EXPECT_TRUE(capture.Contains("CANT FAST_FORWARD INENUMERATOR Lamp:logic_test.")) << capture.Dump();
    EXPECT_TRUE(capture.Contains(":Blink"));
    EXPECT_EQ(call->status, Status::Finish);
    EXPECT_FALSE(service->isPlaying());
  }
  // Two of the five steps were taken inside the call, so four frames are more than enough for the
  // remaining three.
  Frames(4);
  EXPECT_TRUE(lamp->blinkEnded);
  EXPECT_EQ(lamp->blinks, 4);
}

TEST_F(CallMethodTest, ARoutineWhoseComponentIsDestroyedEndsTheNode) {
  Store("Blink", {Stored("int", 10)});
  StartGraph();
  service->PlayFromBookmark(start);
  ASSERT_EQ(call->status, Status::Running);
  // Ten blinks would outlast the two frames below, so the finish comes from the destroyed
  // component. Without it the script would stay stuck on this node.
  DestroyImmediate(lamp);
  Frames(2);
  EXPECT_EQ(call->status, Status::Finish);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST(ParameterValueTest, TextFormNamesTheValue) {
  EXPECT_EQ(Stored("int", 5).ToString(), "[ObjectValue] " + ValueToText(Value(5)));
  // A type name that is not recognised leaves the parameter with no value to read, even though 5
  // was handed in.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Stored("Unlisted", 5).value()));
}

}  // namespace
}  // namespace logic_test
