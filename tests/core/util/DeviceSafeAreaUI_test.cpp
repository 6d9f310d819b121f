/*
 * Checks that a panel's anchors follow the screen's safe area, written as fractions of the screen
 * size. A test sets the screen and its insets through Display, adds a panel and steps frames, and
 * the component reacts when the area has changed. It holds back while the area and the screen
 * differ in orientation.
 */
#include "core/util/DeviceSafeAreaUI.h"

#include "engine/core/Screen.h"
#include "support/EngineTest.h"

namespace {

using Keelset::DeviceSafeAreaUI;

class DeviceSafeAreaUITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Display(1080, 1920, 0, 80, 0, 80);
  }
  void TearDown() override {
    // The screen's size and insets are static and would otherwise carry over into the next test.
    Screen::Reset();
    EngineTest::TearDown();
  }
  static void Display(int width, int height, float left, float bottom, float right, float top) {
    Screen::SetSize(width, height);
    Screen::SetSafeAreaInsets(left, bottom, right, top);
  }
  RectTransform* AddPanel(bool conformX = true, bool conformY = true) {
    GameObject* object = Make("Panel");
    auto* rect = object->AddComponent<RectTransform>();
    // Adding the component to an active object would wake it with its default flags, before
    // ConformX and ConformY are set.
    object->SetActive(false);  // the settings are authored before it wakes
    auto* safe = object->AddComponent<DeviceSafeAreaUI>();
    safe->ConformX = conformX;
    safe->ConformY = conformY;
    object->SetActive(true);
    return rect;
  }
  static void ExpectAnchors(const RectTransform* rect, const Vector2& min, const Vector2& max) {
    EXPECT_NEAR(rect->anchorMin.x, min.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMin.y, min.y, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.x, max.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, max.y, 1e-6f);
  }
};

TEST_F(DeviceSafeAreaUITest, ThePanelsAnchorsAreTheSafeAreaAsScreenFractions) {
  RectTransform* panel = AddPanel();
  // The insets of 80 leave the heights 80 to 1840 of 1920, while the full width gives 0 to 1.
  ExpectAnchors(panel, {0, 80.0f / 1920}, {1, 1840.0f / 1920});
  // An axis that does not conform spans the whole screen, whatever the insets are.
  RectTransform* wide = AddPanel(false, false);
  ExpectAnchors(wide, {0, 0}, {1, 1});
}

TEST_F(DeviceSafeAreaUITest, AnUnchangedAreaLeavesTheAnchorsAloneAndAChangedOneIsApplied) {
  RectTransform* panel = AddPanel();
  panel->anchorMin = Vector2(0.3f, 0.3f);  // moved by something else
  Frame();
  // The foreign value survives because the area is the same as the one last applied; anchors are
  // not rewritten on each frame.
  ExpectAnchors(panel, {0.3f, 0.3f}, {1, 1840.0f / 1920});
  Display(1080, 1920, 0, 100, 0, 120);  // area (0, 100, 1080, 1700)
  Frame();
  ExpectAnchors(panel, {0, 100.0f / 1920}, {1, 1800.0f / 1920});
}

// An area that is landscape while the screen is portrait (or the other way) belongs to a turning screen.
TEST_F(DeviceSafeAreaUITest, AnAreaShapedUnlikeTheScreenWaitsForTheTurnToEnd) {
  RectTransform* panel = AddPanel();
  Screen::SetSafeAreaInsets(0, 500, 0, 500);  // area 1080 x 920: landscape on a portrait screen
  Frame();
  // The old anchors stay in place while the turn is under way.
  ExpectAnchors(panel, {0, 80.0f / 1920}, {1, 1840.0f / 1920});
  Display(1920, 1080, 100, 0, 100, 0);
  Frame();
  ExpectAnchors(panel, {100.0f / 1920, 0}, {1820.0f / 1920, 1});
}

TEST_F(DeviceSafeAreaUITest, WithoutARectangleItsObjectIsDestroyed) {
  GameObject* bare = Make("Bare");
  bare->AddComponent<DeviceSafeAreaUI>();
  // The handle reads as null once the object is destroyed, whereas the raw pointer could no longer
  // be used.
  Ref<GameObject> handle = bare;
  Frame();
  EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
