/*
 * Tests the nodes that call a registered method by stored name or description: on a given
 * component, on a class, or on the scene's own instance of a class. Beacon records what reaches
 * it, and the fixture registers its methods, because the nodes find them through the type
 * registry. Most tests build a chain that ends in an Instant node, whose "after" in g_trace shows
 * that the graph goes on after success and error alike.
 */
#include "logic/calls/Action.h"

#include <boost/json.hpp>

#include "core/ContentTypes.h"
#include "engine/content/SceneFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/GraphBuilder.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

// The numbers matter, since a stored argument carries only the value: 2 has to arrive as Cold.
enum class Hue { Dark = 0, Warm = 1, Cold = 2 };

class Beacon : public Component {
 public:
  // No test passes -1, so finding it afterwards means that no call set the level.
  int level = -1;
  std::string label;
  Hue hue = Hue::Dark;
  int flashes = 0;
  bool flashEnded = false;
  // Static, so the values outlast a test; SetUp puts them back.
  static inline int resets = 0;
  static inline int lastReset = -1;

  void Set(int newLevel) { level = newLevel; }
  void Set(std::string newLabel, int newLevel) {
    label = std::move(newLabel);
    level = newLevel;
  }
  void Tint(Hue newHue) { hue = newHue; }
  // One step per frame; ends in the step after the last flash.
  Routine Flash(int frames) {
    // A count of n takes n + 1 steps: Flash(2) flashes in steps one and two, then leaves the loop
    // and sets flashEnded in step three.
    for (int i = 0; i < frames; ++i) {
      ++flashes;
      co_await NextFrame{};
    }
    flashEnded = true;
  }
  static void Reset(int to) {
    ++resets;
    lastReset = to;
  }
};

// Makes an argument as a scene would store it, a type name beside the value. An int ends up in
// intValue, which some tests later change directly.
ParameterValue Stored(const std::string& typeName, const Value& value) {
  ParameterValue parameter;
  parameter.typeFullname = typeName;
  parameter.SetValue(value);
  return parameter;
}

class ActionTest : public GraphTest {
 protected:
  void SetUp() override {
    // Goes first, as it empties the trace and adds the sequencer that the nodes need.
    GraphTest::SetUp();
    RegisterContentTypes();
    // Set is overloaded, so each registration spells out its signature to pick one. Their order
    // counts too: a call by name takes the first, the one with a single int.
    TypeRegistry::Get()
        .Register<Beacon>("Beacon")
        .Method<void, Beacon, int>("Set", &Beacon::Set, {"level"})
        .Method<void, Beacon, std::string, int>("Set", &Beacon::Set, {"label", "level"})
        .Method("Tint", &Beacon::Tint, {"hue"})
        .Method("Flash", &Beacon::Flash, {"frames"})
        .StaticMethod("Reset", &Beacon::Reset, {"to"});
    Beacon::resets = 0;
    Beacon::lastReset = -1;
    beaconObject = Make("Beacon");
    beacon = beaconObject->AddComponent<Beacon>();
  }
  // start -> node -> after
  template <class T>
  T* Chain() {
    // Each call replaces start, so Play acts on the newest chain.
    start = AddNode<Bookmark>("Start");
    T* node = AddNode<T>("node");
    Connect(start, node);
    Connect(node, AddNode<Instant>("after"));
    return node;
  }
  Action* ActionCalling(const std::string& method, std::vector<ParameterValue> params) {
    auto* action = Chain<Action>();
    action->targetObject = beaconObject;
    action->objComponent = beacon;
    action->methodName = method;
    action->methodParams = std::move(params);
    return action;
  }
  void Play() {
    // Starts the graph as well; tests that play the same chain a second time call the service
    // directly.
    StartGraph();
    service->PlayFromBookmark(start);
  }

  GameObject* beaconObject = nullptr;
  Beacon* beacon = nullptr;
  Bookmark* start = nullptr;
};

TEST_F(ActionTest, CallsTheFirstOperationOfItsNameAndGoesOn) {
  Action* action = ActionCalling("Set", {Stored("int", 4)});
  Play();
  EXPECT_EQ(beacon->level, 4);
  EXPECT_EQ(action->status, Status::Finish);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_EQ(action->info(), "Beacon > Set");
}

// By name alone: the second Set is never chosen, so its arguments do not fit the first.
TEST_F(ActionTest, ArgumentsThatDoNotFitTheOperationOfThatNameEndInError) {
  Action* action = ActionCalling("Set", {Stored("string", std::string("hall")), Stored("int", 2)});
  LogCapture capture;
  Play();
  EXPECT_EQ(action->status, Status::Error);
  EXPECT_EQ(beacon->level, -1);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

TEST_F(ActionTest, MissingReferencesOrAnUnknownOperationEndInError) {
  struct Case {
    const char* what;
    bool target;
    bool component;
    const char* method;
  };
  for (const Case& c : {Case{"no target", false, true, "Set"}, Case{"no component", true, false, "Set"},
                        Case{"no name", true, true, ""}, Case{"unknown operation", true, true, "Explode"}}) {
    SCOPED_TRACE(c.what);
    // The rounds share one scene and one trace, so without this the "after" of an earlier round
    // would still be there.
    g_trace.clear();
    Action* action = ActionCalling(c.method, {Stored("int", 2)});
    action->targetObject = c.target ? beaconObject : nullptr;
    action->objComponent = c.component ? static_cast<Component*>(beacon) : nullptr;
    Play();
    EXPECT_EQ(action->status, Status::Error);
    EXPECT_EQ(beacon->level, -1);
    EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  }
  // With no target or method set, the text falls back to the node's name.
  EXPECT_EQ(Chain<Action>()->info(), "node");
}

// Unlike CallMethod, the argument values are made again at every execution.
TEST_F(ActionTest, EveryExecutionTakesTheStoredArgumentsAsTheyAreThen) {
  Action* action = ActionCalling("Set", {Stored("int", 1)});
  Play();
  EXPECT_EQ(beacon->level, 1);
  action->methodParams[0].intValue = 8;
  service->PlayFromBookmark(start);
  EXPECT_EQ(beacon->level, 8);
}

TEST_F(ActionTest, EnumerationsTravelAsTheirNumericValue) {
  ActionCalling("Tint", {Stored(ValueTypeName<Hue>(), 2)});
  Play();
  EXPECT_EQ(beacon->hue, Hue::Cold);
}

TEST_F(ActionTest, ARoutineKeepsTheNodeRunningUntilItEndsAndFastForwardGivesItTwoSteps) {
  Action* action = ActionCalling("Flash", {Stored("int", 2)});
  Play();
  EXPECT_EQ(action->status, Status::Running);
  // Flash(2) needs three steps: the first is taken in the play call, the other two in these
  // frames.
  Frames(2);
  EXPECT_TRUE(beacon->flashEnded);
  EXPECT_EQ(action->status, Status::Finish);
  Frame();  // the sequencer sees the finish and starts what follows
  ASSERT_FALSE(service->isPlaying());

  beacon->flashEnded = false;
  // One flash needs two steps, exactly what fast forward gives, so the routine ends inside the
  // play call.
  action->methodParams[0].intValue = 1;
  LogCapture capture;
  {
    ScopedFastForward fastForward;
    service->PlayFromBookmark(start);
  }
  EXPECT_TRUE(beacon->flashEnded);
  EXPECT_EQ(action->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

TEST_F(ActionTest, FastForwardLeavesALongerRoutineRunningAndSaysSo) {
  // Five flashes need six steps. Fast forward takes two and logs that the routine could not be
  // completed; the node still finishes, and the remaining four steps run in the frames that
  // follow.
  Action* action = ActionCalling("Flash", {Stored("int", 5)});
  StartGraph();
  LogCapture capture;
  {
    ScopedFastForward fastForward;
    service->PlayFromBookmark(start);
  }
  EXPECT_TRUE(capture.Contains("CANT FAST_FORWARD INENUMERATOR Beacon:")) << capture.Dump();
  EXPECT_EQ(action->status, Status::Finish);
  Frames(5);
  EXPECT_TRUE(beacon->flashEnded);
}

// --- StaticAction

// A scene whose StaticAction names Beacon::Reset(int) by its stored description, with the argument 6.
boost::json::value StaticActionScene(const SerializableMethodInfo& description) {
  boost::json::object node{{"type", "GameLogic.StaticAction"},
                           {"id", "node"},
                           {"methodParams", boost::json::array{boost::json::object{
                                                {"typeFullname", "int"}, {"_variableName", "to"}, {"intValue", 6}}}},
                           {"serializableMethodInfo", WriteField(description)}};
  return boost::json::object{
      {"objects", boost::json::array{boost::json::object{{"name", "Node"}, {"components", boost::json::array{node}}}}}};
}

TEST_F(ActionTest, AStaticActionIsStoredByItsDescriptionAndCallsTheClassOperationWhenLoaded) {
  auto* authored = AddNode<StaticAction>("authored");
  const MethodInfo* reset = TypeRegistry::Get().FindStaticMethod(*TypeRegistry::Get().Find("Beacon"), "Reset", {"int"});
  ASSERT_NE(reset, nullptr);
  authored->SetStaticMethod(reset);
  // Fills serializableMethodInfo from the chosen method; the scene below is built from that
  // description, so this has to come first.
  authored->OnBeforeSerialize();
  EXPECT_EQ(authored->serializableMethodInfo.flags, 16 | 8);

  LogCapture capture;
  ASSERT_EQ(SceneFile::Build(StaticActionScene(authored->serializableMethodInfo), scene, "inline"), 0)
      << capture.Dump();
  StaticAction* loaded = nullptr;
  // The authored node is in the same scene, so the loaded one is whichever is not it.
  for (StaticAction* each : FindObjectsOfType<StaticAction>())
    if (each != authored) loaded = each;
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->targetMethod(), reset);
  EXPECT_EQ(loaded->info(), "Beacon::Reset");
  // Executed directly, because this node belongs to no chain that a bookmark could play.
  loaded->BeginExecute();
  EXPECT_EQ(loaded->status, Status::Finish);
  EXPECT_EQ(Beacon::resets, 1);
  EXPECT_EQ(Beacon::lastReset, 6);
}

TEST_F(ActionTest, AStaticActionWithoutAnOperationEndsInError) {
  auto* action = Chain<StaticAction>();
  EXPECT_EQ(action->info(), "StaticAction");
  Play();
  EXPECT_EQ(action->status, Status::Error);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
  EXPECT_EQ(Beacon::resets, 0);
}

// --- ServiceAction

// The authored component only names the class: the call goes to the scene's own instance.
TEST_F(ActionTest, AServiceActionCallsTheScenesInstanceOfItsComponentsClass) {
  GameObject* stored = Make("StoredBeacon");
  stored->SetActive(false);  // as a reference to a prefab would be
  auto* named = stored->AddComponent<Beacon>();
  auto* action = Chain<ServiceAction>();
  action->targetObject = stored;
  action->objComponent = named;
  action->methodName = "Set";
  action->methodParams = {Stored("int", 5)};
  Play();
  // The node swaps both authored references for those of the active Beacon before it calls: that
  // one gets level 5, and the named one keeps its -1.
  EXPECT_EQ(action->objComponent.get(), beacon);
  EXPECT_EQ(action->targetObject.get(), beaconObject);
  EXPECT_EQ(beacon->level, 5);
  EXPECT_EQ(named->level, -1);
  EXPECT_EQ(action->info(), "Beacon");
}

TEST_F(ActionTest, AServiceActionWithoutAnInstanceInTheSceneEndsInError) {
  // Leaves only the inactive Beacon made below, which does not count as an instance. The search
  // then clears both references, the node ends in Error, and its text falls back to the class
  // name.
  DestroyImmediate(beaconObject);
  GameObject* stored = Make("StoredBeacon");
  stored->SetActive(false);
  auto* action = Chain<ServiceAction>();
  action->targetObject = stored;
  action->objComponent = stored->AddComponent<Beacon>();
  action->methodName = "Set";
  action->methodParams = {Stored("int", 5)};
  Play();
  EXPECT_EQ(action->objComponent.get(), nullptr);
  EXPECT_EQ(action->targetObject.get(), nullptr);
  EXPECT_EQ(action->status, Status::Error);
  EXPECT_EQ(action->info(), "ServiceAction");
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace logic_test
