/*
 * Pins down how an ordinary Trigger moves between on and off, by its sensors in the per-frame step
 * and by force. Two things are followed apart: the triggered flags, which forcing changes, and the
 * state, which only the per-frame step moves. Each test sets the fake sensor, steps frames and
 * then reads the flags, the scripts played, the calls the sensor got and the actions published to
 * the save service.
 */
#include "logic/triggers/Trigger.h"
#include "support/ScopedFastForward.h"

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/triggers/TriggerTestSupport.h"

namespace trigger_test {
namespace {

// One trigger with one unmet sensor and both bookmarks. The closing frame starts it and asks the
// sensor once, so tests that count questions begin at 1.
class OrdinaryTriggerTest : public TriggerTest {
 protected:
  void SetUp() override {
    TriggerTest::SetUp();
    sensor = AddSensor();
    trigger = Make("Trigger")->AddComponent<Trigger>();
    trigger->SetId("trigger-1");
    trigger->sensors.emplace_back(sensor);
    trigger->OnAction = onBookmark;
    trigger->OffAction = offBookmark;
    Frame();
  }
  FakeSensor* sensor = nullptr;
  Trigger* trigger = nullptr;
};

TEST_F(OrdinaryTriggerTest, TurnsOnWhenItsSensorsAreMetPlaysOnceAndReportsTheAction) {
  EXPECT_FALSE(trigger->triggered());
  sensor->met = true;
  Frame();
  EXPECT_TRUE(trigger->triggered());
  EXPECT_TRUE(trigger->hasBeenTriggered());
  EXPECT_EQ(trigger->state(), BaseTrigger::State::Trigger);
  EXPECT_EQ(Played("on-script"), 1);
  EXPECT_EQ(sensor->toldOn, 1);
  ASSERT_EQ(save->published.size(), 1u);
  EXPECT_EQ(save->published[0].first, trigger);
  EXPECT_EQ(save->published[0].second, TriggerAction::On);

  // Without repeat it stays on and stops asking its sensors.
  sensor->met = false;
  // The count is taken after the trigger turned on, so any further question in the next three
  // frames would show.
  const int asked = sensor->asked;
  Frames(3);
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(sensor->asked, asked);
  EXPECT_EQ(Played("off-script"), 0);
  EXPECT_EQ(save->published.size(), 1u);
}

// Every change is published, giving On, Off, On. Turning off clears triggered but leaves
// hasBeenTriggered set, unlike a forced off, which clears both.
TEST_F(OrdinaryTriggerTest, ARepeatingTriggerTurnsOffAndOnAgainWithItsSensors) {
  trigger->repeatTrigger = true;
  sensor->met = true;
  Frame();
  sensor->met = false;
  Frame();
  EXPECT_FALSE(trigger->triggered());
  EXPECT_TRUE(trigger->hasBeenTriggered());
  EXPECT_EQ(trigger->state(), BaseTrigger::State::NotTriggered);
  EXPECT_EQ(Played("off-script"), 1);
  EXPECT_EQ(sensor->toldOff, 1);
  sensor->met = true;
  Frame();
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(Played("on-script"), 2);
  ASSERT_EQ(save->published.size(), 3u);
  EXPECT_EQ(save->published[1].second, TriggerAction::Off);
}

// Because a forced on leaves the state at NotTriggered, the sensors can turn the trigger on a
// second time and the on-script count goes from 1 to 2. A forced off in turn leaves the state at
// Trigger with the flags cleared, so an unmet sensor does not play the off-script again, even with
// repeat.
TEST_F(OrdinaryTriggerTest, ForcingChangesTheFlagsButNotTheState) {
  trigger->repeatTrigger = true;
  trigger->ForceOnAction();
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(trigger->state(), BaseTrigger::State::NotTriggered);
  EXPECT_EQ(Played("on-script"), 1);
  // Still NotTriggered: the first frame its sensors are met it turns on again.
  sensor->met = true;
  Frame();
  EXPECT_EQ(Played("on-script"), 2);
  EXPECT_EQ(trigger->state(), BaseTrigger::State::Trigger);

  // Forced off while on: the per-frame step waits until it is forced on again.
  trigger->ForceOffAction();
  EXPECT_FALSE(trigger->hasBeenTriggered());
  sensor->met = false;
  Frames(2);
  EXPECT_EQ(Played("off-script"), 1);  // only the forced one
  EXPECT_EQ(trigger->state(), BaseTrigger::State::Trigger);
}

// Both forms set or clear the two flags alike; they differ in whether the bookmark plays. The
// on-script count therefore stays 0 after the first call and reaches 1 only with
// ForceTriggerWithAction.
TEST_F(OrdinaryTriggerTest, TheReplayForcesWithOrWithoutPlaying) {
  trigger->ForceTriggerWithoutPlayingNodes(TriggerAction::On);
  EXPECT_TRUE(trigger->triggered() && trigger->hasBeenTriggered());
  EXPECT_EQ(Played("on-script"), 0);
  trigger->ForceTriggerWithoutPlayingNodes(TriggerAction::Off);
  EXPECT_FALSE(trigger->triggered() || trigger->hasBeenTriggered());
  trigger->ForceTriggerWithAction(TriggerAction::On);
  EXPECT_EQ(Played("on-script"), 1);
  EXPECT_TRUE(trigger->triggered());
  trigger->ForceTriggerWithAction(TriggerAction::Off);
  EXPECT_EQ(Played("off-script"), 1);
  EXPECT_FALSE(trigger->triggered());
}

TEST_F(OrdinaryTriggerTest, WhileFastForwardingTheBookmarkPlaysButNothingIsReported) {
  ScopedFastForward fastForward;
  trigger->ForceOnAction();
  EXPECT_EQ(Played("on-script"), 1);
  EXPECT_TRUE(save->published.empty());
}

// The trigger still turns on and tells its sensors; only the playing and the publishing depend on
// a bookmark being set.
TEST_F(OrdinaryTriggerTest, AMissingBookmarkPlaysAndReportsNothing) {
  trigger->OnAction = nullptr;
  sensor->met = true;
  Frame();
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(sensor->toldOn, 1);
  EXPECT_TRUE(save->published.empty());
}

TEST_F(OrdinaryTriggerTest, StopSequencerServiceIdlesEveryRunningNodeFirst) {
  auto* other = AddNode<Bookmark>("Other");
  auto* wait = AddNode<logic_test::Wait>("wait");
  // Long enough that the node cannot finish by itself, so going idle can only come from the
  // trigger's stop.
  wait->ticks = 100;
  Connect(other, wait);
  StartGraph();
  service->PlayFromBookmark(other);
  ASSERT_EQ(wait->status, Node::Status::Running);
  trigger->stopSequencerService = true;
  trigger->ForceOnAction();
  EXPECT_EQ(wait->status, Node::Status::Idle);
  EXPECT_EQ(Played("on-script"), 1);
}

// The second sensor joins after the set-up frame, so one question means it was asked in this
// frame; the loop does not stop at the first unmet sensor.
TEST_F(OrdinaryTriggerTest, EverySensorIsAskedInOrderAndAMissingOneIsNeverMet) {
  FakeSensor* second = AddSensor("Second");
  second->met = true;
  sensor->met = false;
  trigger->sensors.emplace_back(second);
  Frame();
  EXPECT_EQ(second->asked, 1);  // asked although the first was not met
  EXPECT_FALSE(trigger->triggered());

  sensor->met = true;
  trigger->sensors.emplace_back(nullptr);
  Frame();
  EXPECT_FALSE(trigger->triggered());
  FakeSensor* gone = AddSensor("Gone");
  // The sensor was met before its object was destroyed, so only its being gone can keep the
  // trigger off.
  gone->met = true;
  trigger->sensors.back() = gone;
  DestroyImmediate(gone->gameObject());
  Frame();
  EXPECT_FALSE(trigger->triggered());
}

// A disabled trigger does not even ask its sensors. An empty list counts as not met rather than as
// all met, though forcing still works without sensors.
TEST_F(OrdinaryTriggerTest, AnEmptyListOrADisabledTriggerNeverTurnsOnByItself) {
  sensor->met = true;
  trigger->DisableTrigger();
  Frames(2);
  EXPECT_FALSE(trigger->triggered());
  EXPECT_EQ(sensor->asked, 1);  // only in the set-up frame
  trigger->EnableTrigger();
  trigger->sensors.clear();
  Frames(2);
  EXPECT_FALSE(trigger->triggered());
  trigger->ForceOnAction();
  EXPECT_TRUE(trigger->triggered());
}

TEST_F(OrdinaryTriggerTest, ScriptsReachItsOperationsByName) {
  // The types must be registered before the lookups below, which go by name and an empty parameter
  // list.
  RegisterContentTypes();
  const TypeRegistry& types = TypeRegistry::Get();
  const TypeInfo* info = types.TypeOf(*trigger);
  ASSERT_NE(info, nullptr);
  for (const char* name : {"ForceOnAction", "ForceOffAction", "EnableTrigger", "DisableTrigger", "IsTriggered"})
    EXPECT_NE(types.FindMethod(*info, name, {}), nullptr) << name;
  const MethodInfo* isTriggered = types.FindMethod(*info, "IsTriggered", {});
  trigger->ForceOnAction();
  ASSERT_NE(isTriggered, nullptr);
  EXPECT_TRUE(std::get<bool>(isTriggered->invoke(*trigger, {}).value));
}

// The null entry at the front must be skipped, and of two triggers with the same id the earlier in
// the list wins.
TEST_F(OrdinaryTriggerTest, FindTriggerByIdGivesTheFirstMatchOrNone) {
  auto* twin = Make("Twin")->AddComponent<Trigger>();
  twin->SetId("trigger-1");
  std::vector<Trigger*> triggers{nullptr, trigger, twin};
  EXPECT_EQ(Trigger::FindTriggerById("trigger-1", triggers), trigger);
  EXPECT_EQ(Trigger::FindTriggerById("nope", triggers), nullptr);
}

}  // namespace
}  // namespace trigger_test
