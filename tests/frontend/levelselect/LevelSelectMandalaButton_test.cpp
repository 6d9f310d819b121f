/*
 * Checks how a wheel button reacts to its place on screen and to the scroll: it shrinks away from
 * the centre, its icon turns as the wheel leaves the button's notch, and it refuses taps when too
 * far off. The fixture builds the button without calling Init, so a test can look at it both
 * before and after it has a controller. Each test moves the holder or the scroll, runs a frame and
 * reads the result.
 */
#include "frontend/levelselect/LevelSelectMandalaButton.h"

#include <gtest/gtest.h>

#include "core/ContentTypes.h"
#include "core/services/FinalUpdateService.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace {

using engine::test::Near;

// A button on face 1 of a wheel whose scroll the test sets, seen by a camera 20 units tall.
class WheelButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    Make("Services")->AddComponent<FinalUpdateService>()->active = false;
    GameObject* eye = Make("Eye");
    eye->tag = "MainCamera";
    eye->transform()->SetLocalPosition(Vector3(0, 0, -20));
    // The orthographic size is half the height, so the screen reaches from y = -10 to y = 10.
    eye->AddComponent<Camera>()->orthographicSize = 10.0f;
    GameObject* wheel = Make("Wheel");
    controller = wheel->AddComponent<LevelSelectMandalaController>();
    scroll = Make("Scroll")->AddComponent<Mover>();
    controller->wheelController.scrollMover = scroll;
    face = Make("Face")->AddComponent<LevelSelectWheelFace>();
    // Index 1 puts the button's centre at one notch of scroll instead of at rest.
    face->faceIndex = 1;
    holder = Make("Holder", wheel);
    button = Make("Button", holder)->AddComponent<LevelSelectMandalaButton>();
    button->face = face;
    icon = Make("Icon", button->gameObject());
    button->iconContainer = icon->transform();
    Frame();
  }
  LevelSelectMandalaController* controller = nullptr;
  Mover* scroll = nullptr;
  LevelSelectWheelFace* face = nullptr;
  GameObject* holder = nullptr;
  LevelSelectMandalaButton* button = nullptr;
  GameObject* icon = nullptr;
};

TEST_F(WheelButtonTest, ItShrinksTowardTheScreensTopAndBottom) {
  button->scaleWithScroll = true;
  const struct {
    float y;
    float scale;
  } cases[] = {{0.0f, 1.0f}, {10.0f, 0.2f}, {-5.0f, 0.6f}, {12.5f, 0.0f}};
  for (const auto& c : cases) {
    holder->transform()->SetLocalPosition(Vector3(0, c.y, 0));
    Frame();
    // The scale lands on the button's parent, so the holder is both moved and measured.
    EXPECT_TRUE(Near(holder->transform()->localScale().x, c.scale, 1e-4f)) << "at " << c.y;
  }
}

TEST_F(WheelButtonTest, ItsIconTurnsHalfATurnPerNotchOffCentreOnceItHasAController) {
  button->rotateWithScroll = true;
  scroll->translator.SetDisplacement(scroll->limits.notchSeparation * 1.25f);
  Frame();
  EXPECT_TRUE(Near(icon->transform()->localRotation().eulerAngles().y, 0.0f, 1e-3f));  // no controller yet
  button->Init(controller);
  Frame();
  // The scroll is at 1.25 notches and the face at 1, so the icon turns 0.25 * 180 = 45 degrees.
  EXPECT_TRUE(Near(icon->transform()->localEulerAngles().y, 45.0f, 1e-3f));
  EXPECT_FALSE(button->Enabled());  // a quarter notch off takes no tap
  scroll->translator.SetDisplacement(scroll->limits.notchSeparation * 1.1f);
  Frame();
  // A tenth of a notch off gives 0.1 * 180 = 18 degrees, near enough to the centre for a tap.
  EXPECT_TRUE(Near(icon->transform()->localEulerAngles().y, 18.0f, 1e-3f));
  EXPECT_TRUE(button->Enabled());
}

}  // namespace
