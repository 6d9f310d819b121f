/*
 * Checks the less common triggers and the floor plate's sounds against the shared trigger graph.
 * Each test sets a fake sensor or calls the component directly, then counts the on and off scripts
 * that were played, the calls the sensor got and what reached the recording save service. The
 * audio tests read the list of posted events instead, which outlives a test and is therefore reset
 * first.
 */
#include "engine/audio/AudioEngine.h"
#include "logic/triggers/CumulativeTrigger_DEPRECATED.h"
#include "logic/triggers/FloorTriggerAudio.h"
#include "logic/triggers/SpamTrigger.h"
#include "logic/triggers/Trigger.h"
#include "logic/triggers/TriggerTestSupport.h"
#include "presentation/audio/AudioEventManager.h"
#include "support/ScopedFastForward.h"

namespace trigger_test {
namespace {

using OtherTriggerTest = TriggerTest;

TEST_F(OtherTriggerTest, AUIButtonTriggerPlaysOnEveryPressWithoutChangingItsFlags) {
  auto* button = Make("Button")->AddComponent<UIButtonTrigger>();
  button->OnAction = onBookmark;
  FakeSensor* sensor = AddSensor();
  button->sensors.emplace_back(sensor);
  Frame();
  button->OnButtonPressed();
  button->OnButtonPressed();
  EXPECT_EQ(Played("on-script"), 2);
  EXPECT_EQ(sensor->toldOn, 2);
  EXPECT_FALSE(button->triggered());
  EXPECT_FALSE(button->hasBeenTriggered());
  EXPECT_EQ(save->published.size(), 2u);
}

// Three met frames give three on-plays and two unmet frames two off-plays, since this trigger acts
// on the sensor's level and not on its change. After DoubleDisabled the off count stays at 2
// although the sensor is still unmet.
TEST_F(OtherTriggerTest, ASpamTriggerPlaysItsBookmarkEveryFrameAndReportsNothing) {
  auto* spam = Make("Spam")->AddComponent<SpamTrigger>();
  spam->OnAction = onBookmark;
  spam->OffAction = offBookmark;
  spam->stopSequencerService = true;
  FakeSensor* sensor = AddSensor();
  spam->sensors.emplace_back(sensor);
  sensor->met = true;
  Frames(3);
  EXPECT_EQ(Played("on-script"), 3);
  sensor->met = false;
  Frames(2);
  EXPECT_EQ(Played("off-script"), 2);
  EXPECT_EQ(sensor->toldOn, 3);
  EXPECT_EQ(sensor->toldOff, 2);
  EXPECT_TRUE(save->published.empty());
  spam->DoubleDisabled();
  Frames(2);
  EXPECT_EQ(Played("off-script"), 2);
}

// The limit is left at its default of two: the second call plays and later calls do not. Under
// fast-forward one call takes the count straight to 2 and plays, which raises the shared total
// from 1 to 2.
TEST_F(OtherTriggerTest, TheOldCountingComponentPlaysAtTheLimitOnlyOrAtOnceInFastForward) {
  auto* counter = Make("Counter")->AddComponent<CumulativeTrigger_DEPRECATED>();
  counter->bookmark = onBookmark;
  counter->IncrementTrigger();
  EXPECT_EQ(Played("on-script"), 0);
  counter->IncrementTrigger();
  EXPECT_EQ(Played("on-script"), 1);
  counter->IncrementTrigger();
  counter->IncrementTrigger();
  EXPECT_EQ(Played("on-script"), 1);

  auto* replayed = Make("Replayed")->AddComponent<CumulativeTrigger_DEPRECATED>();
  replayed->bookmark = onBookmark;
  ScopedFastForward fastForward;
  replayed->IncrementTrigger();
  EXPECT_EQ(replayed->triggerCount(), 2);
  EXPECT_EQ(Played("on-script"), 2);
}

TEST_F(OtherTriggerTest, FloorPlateSoundsFollowTheTriggerAndASyncIsSilent) {
  AudioEngine::Reset();
  AudioEventManager::ResetState();
  GameObject* plate = Make("Plate");
  auto* trigger = plate->AddComponent<Trigger>();
  trigger->repeatTrigger = true;
  FakeSensor* sensor = AddSensor();
  trigger->sensors.emplace_back(sensor);
  auto* audio = plate->AddComponent<FloorTriggerAudio>();
  audio->onEvent = "plate_down";
  audio->offEvent = "plate_up";
  Frame();
  sensor->met = true;
  Frame();
  sensor->met = false;
  Frame();
  EXPECT_EQ(AudioEngine::PostedEvents(), (std::vector<std::string>{"plate_down", "plate_up"}));

  trigger->ForceOnAction();
  // The sync has to come before the next frame: it takes over the trigger's new state silently, so
  // that frame finds no change to play a sound for.
  audio->ForceSyncWithTrigger();
  Frame();
  EXPECT_EQ(AudioEngine::PostedEvents().size(), 2u);
}

TEST_F(OtherTriggerTest, AFloorPlateWithoutATriggerSaysSoAndStaysQuiet) {
  AudioEngine::Reset();
  auto* audio = Make("Plate")->AddComponent<FloorTriggerAudio>();
  audio->onEvent = "plate_down";
  LogCapture capture;
  Frames(2);
  EXPECT_TRUE(capture.Contains("finds no Trigger"));
  EXPECT_TRUE(AudioEngine::PostedEvents().empty());
}

}  // namespace
}  // namespace trigger_test
