/*
 * Covers the two triggers that are turned on by a tap: a world object, and a continue button that
 * fades in and out. Taps are made by calling OnTap or OnTapAction, whose result tells whether the
 * tap was accepted. Time only passes in the frames a test steps, so fades are checked part way and
 * after their end.
 */
#include "engine/audio/AudioEngine.h"
#include "logic/triggers/ContinueButton.h"
#include "logic/triggers/TriggerTestSupport.h"
#include "logic/triggers/WorldTapObject.h"
#include "movers/input/GameTouch.h"
#include "support/ScopedFastForward.h"

namespace trigger_test {
namespace {

class TapTriggerTest : public TriggerTest {
 protected:
  void SetUp() override {
    TriggerTest::SetUp();
    AudioEngine::Reset();
  }
  GameTouch touch;
};

TEST_F(TapTriggerTest, AWorldTapObjectTurnsOnByTapOnlyAndOnceUnlessItRepeats) {
  auto* tap = Make("Lever")->AddComponent<WorldTapObject>();
  tap->OnAction = onBookmark;
  FakeSensor* sensor = AddSensor();
  sensor->met = true;
  tap->sensors.emplace_back(sensor);
  Frames(2);
  EXPECT_FALSE(tap->triggered());  // sensors are never read
  EXPECT_EQ(sensor->asked, 0);

  tap->OnTap(touch);
  EXPECT_TRUE(tap->triggered());
  EXPECT_EQ(Played("on-script"), 1);
  EXPECT_FALSE(tap->OnTapAction());  // already on, not repeating
  EXPECT_EQ(Played("on-script"), 1);

  // Repeat lets a tap play again although the trigger is still on; disabling it then refuses taps
  // even with repeat set.
  tap->repeatTrigger = true;
  EXPECT_TRUE(tap->OnTapAction());
  EXPECT_EQ(Played("on-script"), 2);
  tap->DisableTrigger();
  EXPECT_FALSE(tap->OnTapAction());

  EXPECT_TRUE(tap->CanHandleTap(touch));
  EXPECT_FALSE(tap->CanHandleDrag(touch));
  EXPECT_EQ(tap->GetDriverName(), "Lever");
}

// The button and its fader are wired before the first frame, so the button starts up hidden with
// the fader at zero.
class ContinueButtonTest : public TapTriggerTest {
 protected:
  void SetUp() override {
    TapTriggerTest::SetUp();
    GameObject* object = Make("Continue");
    fader = object->AddComponent<AlphaFader>();
    button = object->AddComponent<ContinueButton>();
    button->fader = fader;
    button->OnAction = onBookmark;
    Frame();
  }
  AlphaFader* fader = nullptr;
  ContinueButton* button = nullptr;
};

TEST_F(ContinueButtonTest, AHiddenButtonIgnoresTapsUntilItHasFadedIn) {
  EXPECT_EQ(fader->alpha(), 0.0f);
  EXPECT_EQ(button->audioEvent, ContinueButton::DEFAULT_AUDIO_EVENT);
  EXPECT_FALSE(button->OnTapAction());

  button->StartRoutine(button->Activate());
  Frames(60);  // one of the two seconds
  EXPECT_FALSE(button->triggerEnabled);
  EXPECT_FALSE(button->OnTapAction());
  // That makes 130 frames since Activate, past the 120 that two seconds take; taps are accepted
  // only once the fade has finished.
  Frames(70);
  EXPECT_EQ(fader->alpha(), 1.0f);
  EXPECT_TRUE(button->triggerEnabled);

  EXPECT_TRUE(button->OnTapAction());
  EXPECT_EQ(Played("on-script"), 1);
  EXPECT_EQ(AudioEngine::PostedEvents(), std::vector<std::string>{"ui_button_default"});
  Frames(15);
  EXPECT_GT(fader->alpha(), 0.0f);  // fading out over half a second
  // 35 frames since the tap, past the 30 of the half-second fade.
  Frames(20);
  EXPECT_EQ(fader->alpha(), 0.0f);
  EXPECT_FALSE(button->OnTapAction());  // not repeating
  EXPECT_EQ(AudioEngine::PostedEvents().size(), 1u);
}

// No frame is stepped: the routine has to reach its end inside StartRoutine itself.
TEST_F(ContinueButtonTest, ActivatingWhileFastForwardingShowsItAtOnce) {
  ScopedFastForward fastForward;
  button->StartRoutine(button->Activate());
  EXPECT_EQ(fader->alpha(), 1.0f);
  EXPECT_TRUE(button->triggerEnabled);
}

// With hideAfterTrigger set but no fader to hide with, the tap must still be accepted and its own
// sound posted in place of the default one.
TEST_F(ContinueButtonTest, AShownButtonTakesTapsAtOnceAndWithoutAFaderStillWorks) {
  auto* shown = Make("Shown")->AddComponent<ContinueButton>();
  shown->startHidden = false;
  shown->hideAfterTrigger = true;
  shown->audioEvent = "ui_ok";
  LogCapture capture;
  Frame();
  EXPECT_TRUE(capture.Contains("has no fader"));
  EXPECT_TRUE(shown->OnTapAction());
  EXPECT_EQ(AudioEngine::PostedEvents(), std::vector<std::string>{"ui_ok"});
}

}  // namespace
}  // namespace trigger_test
