#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/input/Gyroscope.h"

using namespace engine;

namespace {

// Screen and gyroscope start at their defaults: the test program resets them around every test.
class ScreenFacts : public ::testing::Test {};

TEST_F(ScreenFacts, TheSafeAreaIsTheWholeScreenUnlessInsetsAreSet) {
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
  Screen::SetSafeAreaInsets(10, 40, 20, 80);
  EXPECT_EQ(Screen::safeArea(), Rect(10, 40, 1050, 1800));
  Screen::SetSafeAreaInsets(900, 0, 900, 0);  // more than the width: an empty area, never a negative one
  EXPECT_EQ(Screen::safeArea().width, 0.0f);
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
}

TEST_F(ScreenFacts, AGyroscopeThatIsNotThereIsNeutral) {
  EXPECT_FALSE(Gyroscope::isSupported());
  Gyroscope::SetEnabled(true);
  Gyroscope::SetAttitude(Quaternion::Euler(10, 20, 30));
  EXPECT_TRUE(Gyroscope::attitude() == Quaternion::identity);
  Gyroscope::SetSupported(true);
  EXPECT_TRUE(Gyroscope::attitude() == Quaternion::Euler(10, 20, 30));
}

}  // namespace
