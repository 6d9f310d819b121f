#include "core/util/DeviceSafeAreaUI.h"

#include "core/startup/DisplaySettings.h"
#include "support/EngineTest.h"

namespace {

using Keelset::DeviceSafeAreaUI;

class DeviceSafeAreaUITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen(1080, 1920, Rect(0, 80, 1080, 1760));
  }
  void TearDown() override {
    Screen(1080, 1920, Rect(0, 0, 1080, 1920));
    EngineTest::TearDown();
  }
  static void Screen(int width, int height, const Rect& safe) {
    DisplaySettings::screenWidth = width;
    DisplaySettings::screenHeight = height;
    DisplaySettings::safeArea = safe;
  }
  UIRect* AddPanel(bool conformX = true, bool conformY = true) {
    GameObject* object = Make("Panel");
    auto* rect = object->AddComponent<UIRect>();
    object->SetActive(false);  // the settings are authored before it wakes
    auto* safe = object->AddComponent<DeviceSafeAreaUI>();
    safe->ConformX = conformX;
    safe->ConformY = conformY;
    object->SetActive(true);
    return rect;
  }
  static void ExpectAnchors(const UIRect* rect, const Vector2& min, const Vector2& max) {
    EXPECT_NEAR(rect->anchorMin.x, min.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMin.y, min.y, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.x, max.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, max.y, 1e-6f);
  }
};

TEST_F(DeviceSafeAreaUITest, ThePanelsAnchorsAreTheSafeAreaAsScreenFractions) {
  UIRect* panel = AddPanel();
  ExpectAnchors(panel, {0, 80.0f / 1920}, {1, 1840.0f / 1920});
  UIRect* wide = AddPanel(false, false);
  ExpectAnchors(wide, {0, 0}, {1, 1});
}

TEST_F(DeviceSafeAreaUITest, AnUnchangedAreaLeavesTheAnchorsAloneAndAChangedOneIsApplied) {
  UIRect* panel = AddPanel();
  panel->anchorMin = Vector2(0.3f, 0.3f);  // moved by something else
  Frame();
  ExpectAnchors(panel, {0.3f, 0.3f}, {1, 1840.0f / 1920});
  DisplaySettings::safeArea = Rect(0, 100, 1080, 1700);
  Frame();
  ExpectAnchors(panel, {0, 100.0f / 1920}, {1, 1800.0f / 1920});
}

// An area that is landscape while the screen is portrait (or the other way) belongs to a turning screen.
TEST_F(DeviceSafeAreaUITest, AnAreaShapedUnlikeTheScreenWaitsForTheTurnToEnd) {
  UIRect* panel = AddPanel();
  DisplaySettings::safeArea = Rect(100, 0, 1720, 1080);
  Frame();
  ExpectAnchors(panel, {0, 80.0f / 1920}, {1, 1840.0f / 1920});
  Screen(1920, 1080, Rect(100, 0, 1720, 1080));
  Frame();
  ExpectAnchors(panel, {100.0f / 1920, 0}, {1820.0f / 1920, 1});
}

TEST_F(DeviceSafeAreaUITest, WithoutARectangleItsObjectIsDestroyed) {
  GameObject* bare = Make("Bare");
  bare->AddComponent<DeviceSafeAreaUI>();
  Ref<GameObject> handle = bare;
  Frame();
  EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
