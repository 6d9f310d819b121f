/*
 * Taps a button at measured intervals and counts its clicks. A click needs two taps close together
 * and uses both up, and the interval is measured in unscaled time.
 */
#include "core/util/DoubleTapButton.h"

#include "support/EngineTest.h"

namespace {

class DoubleTapButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    button = Make("Button")->AddComponent<DoubleTapButton>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Passes the time in frames of 10 ms. Adding 0.5 before the cut to int rounds to the nearest
  // count, so 0.6 s gives 60 frames even if the product falls just below 60.
  void After(float seconds) { Frames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
  DoubleTapButton* button = nullptr;
  int clicks = 0;
};

TEST_F(DoubleTapButtonTest, OnlyASecondTapWithinHalfASecondClicks) {
  button->OnPointerClick(PointerEventData{});
  After(0.6f);
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 0);  // too slow: this tap starts a new count
  After(0.3f);
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 1);
  After(0.3f);
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 1);  // the click restarted the count
  After(0.3f);
  // The third tap opened a new pair 0.3 s ago, so this fourth one completes it.
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 2);
}

TEST_F(DoubleTapButtonTest, UnscaledTimeCountsAndANonInteractableButtonNeverClicks) {
  // At scale 0 the scaled clock stands still and the two taps would seem simultaneous. Only the
  // unscaled clock sees them 0.6 s apart.
  Time::SetTimeScale(0.0f);
  button->OnPointerClick(PointerEventData{});
  After(0.6f);
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 0);
  Time::SetTimeScale(1.0f);
  button->interactable = false;
  // The tap before it opened a new count and no time has passed since, so only the interactable
  // flag prevents a click here.
  button->OnPointerClick(PointerEventData{});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
