/*
 * Checks that a component's boolean operation or property, looked up by name in the type registry,
 * can drive a true-or-false condition. The fixture registers Gate and puts one on an object; the
 * tests then build a condition, or the BooleanMethodInfo beneath it, from an object, a component
 * name and a method name, and evaluate it as the scene changes. A lookup that cannot succeed is
 * expected to answer false and stay silent.
 */
#include "logic/calls/BooleanMethodCondition.h"

#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;
using Is = BooleanMethodCondition::TrueOrFalse;

class Gate : public Component {
 public:
  bool open = false;
  bool IsOpen() const { return open; }
  int Count() const { return 3; }
};

class BooleanMethodConditionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get()
        .Register<Gate>("Gate")
        .Method("IsOpen", &Gate::IsOpen)
        .Method("Count", &Gate::Count)
        .Getter<bool>("isOpen", [](const Gate& gate) { return gate.open; });
    gate = Make("Gate")->AddComponent<Gate>();
  }
  Gate* gate = nullptr;
};

TEST_F(BooleanMethodConditionTest, AnOperationOrAPropertyGivesTheAnswerAndFalseTurnsItOver) {
  // The first name is registered as a method and the second as a getter. Both read the same field,
  // so one set of expectations serves for both.
  for (const char* method : {"IsOpen", "isOpen"}) {
    SCOPED_TRACE(method);
    BooleanMethodCondition whenTrue{{gate->gameObject(), "Gate", method}, Is::True};
    BooleanMethodCondition whenFalse{{gate->gameObject(), "Gate", method}, Is::False};
    gate->open = false;
    EXPECT_FALSE(whenTrue.Evaluate("ctx"));
    EXPECT_TRUE(whenFalse.Evaluate("ctx"));
    gate->open = true;
    EXPECT_TRUE(whenTrue.Evaluate("ctx"));
    EXPECT_FALSE(whenFalse.Evaluate("ctx"));
  }
}

TEST_F(BooleanMethodConditionTest, AConditionThatCannotBeResolvedAnswersFalseWithoutALog) {
  // With the gate open, a false answer below comes from the lookup and not from the field.
  gate->open = true;
  struct Case {
    const char* what;
    bool withObject;
    const char* component;
    const char* method;
  };
  // Count returns 3, which would convert to true, so the last case shows that a result of another
  // type is refused and not converted.
  const Case cases[] = {{"no object", false, "Gate", "IsOpen"},
                        {"no such component", true, "Door", "IsOpen"},
                        {"no such operation", true, "Gate", "IsShut"},
                        {"not a boolean", true, "Gate", "Count"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BooleanMethodInfo info{c.withObject ? Ref<GameObject>(gate->gameObject()) : Ref<GameObject>(), c.component,
                           c.method};
    LogCapture capture;
    EXPECT_FALSE(info.Invoke("ctx"));
    EXPECT_FALSE(info.Invoke("ctx"));
    EXPECT_EQ(capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning), 0u) << capture.Dump();
  }
}

// The search runs again at every call, so a component added later is found.
TEST_F(BooleanMethodConditionTest, TheSearchIsRepeatedUntilItFindsTheOperation) {
  GameObject* late = Make("Late");
  BooleanMethodInfo info{late, "Gate", "IsOpen"};
  EXPECT_FALSE(info.Invoke("ctx"));
  // The info that has just failed is used again unchanged, so a remembered failure would show
  // here.
  late->AddComponent<Gate>()->open = true;
  EXPECT_TRUE(info.Invoke("ctx"));
}

}  // namespace
