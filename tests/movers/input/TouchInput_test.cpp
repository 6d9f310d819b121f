/*
 * Checks how raw touches become taps, drags or walking, and which driver hears of them. A test
 * feeds one finger or the mouse frame by frame; the input service finds the driver under it and
 * calls it, and RecordingDriver writes the calls to a log to compare. Drivers have to exist before
 * StartServices(), because the collector gathers them when it wakes. A touch is undecided at
 * first: lifting it soon gives a tap, while holding it, moving it far or moving it fast makes it a
 * drag.
 */
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "movers/input/InputService.h"
#include "movers/input/TouchDrivers.h"
#include "support/EngineTest.h"
#include "world/input/NavInput.h"

namespace {

// Records every call it gets as "<name>.<call>".
class RecordingDriver : public Component, public ITouchDriver {
 public:
  // Borrowed from the test, which has to keep it alive; while it is null the calls go unrecorded.
  std::vector<std::string>* log = nullptr;
  // The answers the driver gives when asked; tests switch them off to refuse taps or to disable
  // the driver in the middle of a touch.
  bool taps = true, drags = true, enabled = true;
  void Note(const std::string& what) {
    if (log) log->push_back(gameObject()->name + "." + what);
  }
  void TouchBegan(GameTouch&) override { Note("Began"); }
  void TouchStationary(GameTouch&) override { Note("Stationary"); }
  void TouchMoved(GameTouch&) override { Note("Moved"); }
  void TouchEnded(GameTouch&) override { Note("Ended"); }
  void OnTap(GameTouch&) override { Note("Tap"); }
  bool Enabled() override { return enabled; }
  bool CanHandleTap(GameTouch&) override { return taps; }
  bool CanHandleDrag(GameTouch&) override { return drags; }
  std::string GetDriverName() override { return gameObject()->name; }
};

class RecordingNavInput : public NavInput {
 public:
  int taps = 0;
  // Stands for a walkable face under the finger, whatever the position asked about.
  bool candidates = false;
  bool PopulateCandidateFacesForTapPosition(const Vector2&) override { return candidates; }
  void OnTap(GameTouch&) override { ++taps; }
};

// A 1080 x 1920 camera looking along +z with 5 world units of half-height: 192 pixels per world unit,
// the screen centre on the world origin.
class TouchInputTest : public EngineTest {
 protected:
  static constexpr float kPixelsPerUnit = 192.0f;
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* cameraObject = Make("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->SetPixelSize(1080, 1920);
  }
  // Drivers, then the collector (it gathers what exists when it wakes), then the input service.
  void StartServices() {
    Make("Collector")->AddComponent<InterfaceCollectorService>();
    input = Make("Input")->AddComponent<InputService>();
    Frame();
  }
  RecordingDriver* Driver(const std::string& name, const Vector3& at) {
    GameObject* go = Make(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>();
    auto* driver = go->AddComponent<RecordingDriver>();
    // Drivers made here share one log, so it also keeps the order of calls between them; the
    // object's name tells them apart.
    driver->log = &log;
    return driver;
  }
  static Vector2 Screen(float worldX, float worldY) {
    // The screen centre is (540, 960), half of 1080 x 1920, so the world point (1, 0) lands on
    // (732, 960).
    return {540.0f + worldX * kPixelsPerUnit, 960.0f + worldY * kPixelsPerUnit};
  }
  void Touch(TouchPhase phase, Vector2 at, Vector2 delta = Vector2::zero) {
    // Replaces the whole list with finger 0 and then runs a frame, so the time a touch has lasted
    // is counted in calls. The delta is not worked out from the last position; a moving touch has
    // to pass its own.
    Input::SetTouches({engine::Touch{0, at, delta, 1.0f / 60.0f, 1, phase}});
    Frame();
  }

  Camera* camera = nullptr;
  InputService* input = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchInputTest, QuickTapReachesTheTapDriverOnly) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Ended, Screen(0, 0));
  // A tap arrives as a single call, without Began or Ended around it.
  EXPECT_EQ(log, Log{"Box.Tap"});
}

TEST_F(TouchInputTest, HoldingPastTheTapTimeHandsTheTouchToTheDragDriver) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  for (int i = 0; i < 20; ++i) Touch(TouchPhase::Stationary, Screen(0, 0));  // 0.33 s
  Touch(TouchPhase::Ended, Screen(0, 0));
  // The number of calls in between depends on when the hold becomes a drag, so just the two ends
  // and the absence of a tap are checked.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "Box.Began");
  EXPECT_EQ(log.back(), "Box.Ended");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Box.Tap"), 0);
}

TEST_F(TouchInputTest, MovingMoreThanAWorldUnitIsADragEvenWhenLiftedAtOnce) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  // 194 pixels is just over the 192 of one world unit, so the distance alone decides, although
  // hardly any time has passed.
  Touch(TouchPhase::Moved, Screen(0, 0) + Vector2(kPixelsPerUnit + 2, 0), Vector2(kPixelsPerUnit + 2, 0));
  Touch(TouchPhase::Ended, Screen(0, 0) + Vector2(kPixelsPerUnit + 2, 0));
  EXPECT_EQ(log, (Log{"Box.Began", "Box.Ended"}));
}

TEST_F(TouchInputTest, FastFingerAfterAQuarterOfTheTapTimeIsADrag) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  for (int i = 0; i < 5; ++i) Touch(TouchPhase::Stationary, Screen(0, 0));  // 0.083 s > 0.075 s
  // 80 px in 0.1 s: 800 px/s, above 4 units/s (768 px/s), yet under one world unit away.
  Touch(TouchPhase::Moved, Screen(0, 0) + Vector2(80, 0), Vector2(80, 0));
  // The move that turns the touch into a drag is delivered as Began alone, with no Moved beside
  // it.
  EXPECT_EQ(log, Log{"Box.Began"});
  log.clear();
  Touch(TouchPhase::Ended, Screen(0, 0) + Vector2(80, 0));
  EXPECT_EQ(log, Log{"Box.Ended"});
}

TEST_F(TouchInputTest, TapOnEmptyGroundGoesNowhere) {
  auto* nav = Make("Nav")->AddComponent<RecordingNavInput>();
  StartServices();
  Touch(TouchPhase::Began, Screen(3, 3));
  Touch(TouchPhase::Ended, Screen(3, 3));
  // No driver and no candidate face lies under the finger, so the tap is dropped instead of being
  // passed on to walking.
  EXPECT_EQ(nav->taps, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchInputTest, TapOverCandidateFacesGoesToTapToWalk) {
  auto* nav = Make("Nav")->AddComponent<RecordingNavInput>();
  nav->candidates = true;
  StartServices();
  Touch(TouchPhase::Began, Screen(3, 3));
  Touch(TouchPhase::Ended, Screen(3, 3));
  EXPECT_EQ(nav->taps, 1);
}

TEST_F(TouchInputTest, LaterOfTwoAcceptingDriversOnOneObjectWins) {
  RecordingDriver* first = Driver("Box", {0, 0, 0});
  auto* second = first->gameObject()->AddComponent<RecordingDriver>();
  // Both drivers sit on the object named Box and would write the same text, so the second needs a
  // log of its own.
  std::vector<std::string> secondLog;
  second->log = &secondLog;
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Ended, Screen(0, 0));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(secondLog, Log{"Box.Tap"});
}

TEST_F(TouchInputTest, BlockerHidesWhatIsBehindItAndProxiesForwardToTheirParent) {
  // The camera looks from z = -10, so its ray meets the blocker at 0 before this box at 5.
  Driver("Behind", {0, 0, 5});
  GameObject* blocker = Make("Blocker");
  blocker->AddComponent<BoxCollider>();
  blocker->AddComponent<TouchBlocker>();
  RecordingDriver* parent = Driver("Parent", {3, 0, 0});
  // With the parent's own collider off, the ray can hit just the child, so a tap logged under the
  // parent's name must have come through the proxy.
  parent->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject* child = Make("Handle", parent->gameObject());
  child->AddComponent<BoxCollider>();
  child->AddComponent<ProxyTouchDriver>();
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Ended, Screen(0, 0));
  EXPECT_TRUE(log.empty());
  Touch(TouchPhase::Began, Screen(3, 0));
  Touch(TouchPhase::Ended, Screen(3, 0));
  EXPECT_EQ(log, Log{"Parent.Tap"});
}

TEST_F(TouchInputTest, DisableEndsTheOwnedTouchAndFiresAPendingTap) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  // The touch is still undecided here, so disabling the input settles it as a tap instead of
  // losing it.
  input->Disable();
  EXPECT_EQ(log, Log{"Box.Tap"});
  log.clear();
  input->Enable();
  Touch(TouchPhase::Began, Screen(2, 0));  // empty ground: unowned
  // The finger slides from empty ground onto the box, 2 * 192 = 384 pixels to the left. The owner
  // is settled when the touch begins, so the box hears nothing.
  Touch(TouchPhase::Moved, Screen(0, 0), Vector2(-384, 0));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchInputTest, DisablingADriverEndsItsTouchAtTheNextMove) {
  RecordingDriver* box = Driver("Box", {0, 0, 0});
  // With taps refused there is nothing to wait for, so the drag can begin without the tap time
  // running out.
  box->taps = false;
  StartServices();
  Touch(TouchPhase::Began, Screen(0, 0));
  box->enabled = false;
  // The disabled driver gets no Stationary call, and its touch is not ended yet either; the move
  // that follows brings the Ended.
  Touch(TouchPhase::Stationary, Screen(0, 0));
  Touch(TouchPhase::Moved, Screen(0.5f, 0), Vector2(96, 0));
  EXPECT_EQ(log, (Log{"Box.Began", "Box.Ended"}));
}

// The interface answers first: a press on a button lying over a walkable face clicks the button and never
// reaches tap-to-walk, while a tap beside the button still walks.
TEST_F(TouchInputTest, ATapOnAButtonOverAWalkableFaceClicksItAndNeverWalks) {
  auto* nav = Make("Nav")->AddComponent<RecordingNavInput>();
  nav->candidates = true;  // a walkable face under every point
  Make("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* buttonObject = Make("Pause", canvas);
  auto* rect = buttonObject->AddComponent<RectTransform>();
  rect->anchoredPosition = {0.0f, 0.0f};
  // The button reaches 100 pixels to either side of the screen centre, so the later tap at (2, 2),
  // 384 pixels away on both axes, falls beside it.
  rect->sizeDelta = {200.0f, 200.0f};
  buttonObject->AddComponent<UIImage>();
  auto* button = buttonObject->AddComponent<UIButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  StartServices();

  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Ended, Screen(0, 0));
  // The extra frames give a delayed walk or a second click time to show up before the counts are
  // checked.
  Frames(30);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(nav->taps, 0);

  Touch(TouchPhase::Began, Screen(2, 2));
  Touch(TouchPhase::Ended, Screen(2, 2));
  Frames(30);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(nav->taps, 1);
}

TEST_F(TouchInputTest, TouchEndingOverTheInterfaceStillEndsWithItsOwner) {
  RecordingDriver* box = Driver("Box", {0, 0, 0});
  box->taps = false;
  StartServices();
  // The callback captures nothing and gets the panel back through the owner pointer, so the panel
  // has to outlive the registration.
  static const Rect panel(0, 0, 1080, 200);
  const int id = PointerOverUI::Add(&panel, [](const void* owner, const Vector2& p) {
    return static_cast<const Rect*>(owner)->Contains(p);
  });
  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Moved, {540, 100}, Vector2(0, -860));
  Touch(TouchPhase::Ended, {540, 100});
  // The registration is not tied to this test's world, so it is taken out by its id; left in, it
  // could cover part of the screen in later tests.
  PointerOverUI::Remove(id);
  EXPECT_EQ(log, (Log{"Box.Began", "Box.Ended"}));
}

TEST_F(TouchInputTest, DestroyedDriversArePassedOver) {
  RecordingDriver* box = Driver("Box", {0, 0, 0});
  StartServices();
  // Just the driver component goes, after the collector has gathered it. The object and its
  // collider stay, so the ray still hits the box and the lookup has to pass over the dead driver.
  Destroy(box);
  Frame();
  Touch(TouchPhase::Began, Screen(0, 0));
  Touch(TouchPhase::Ended, Screen(0, 0));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchInputTest, MouseIsFingerZeroOnlyWithoutPlatformTouches) {
  Driver("Box", {0, 0, 0});
  StartServices();
  Input::SetMouse(Screen(0, 0), true);
  Frame();
  Input::SetMouse(Screen(0, 0), false);
  Frame();
  EXPECT_EQ(log, Log{"Box.Tap"});
  log.clear();
  // Both report the same press: it is read once.
  Input::SetMouse(Screen(0, 0), true);
  // The mouse button and a platform touch report the press in the same frame; a single tap in the
  // log shows that they were not counted twice.
  Touch(TouchPhase::Began, Screen(0, 0));
  Input::SetMouse(Screen(0, 0), false);
  Touch(TouchPhase::Ended, Screen(0, 0));
  EXPECT_EQ(log, Log{"Box.Tap"});
}

TEST_F(TouchInputTest, KeysScaleTime) {
  StartServices();
  // The order matters, since the scale carries over: two commas take it from 1 to 0.5 and 0.25,
  // the period brings it to 0.5 and the slash to 1.
  const std::pair<KeyCode, float> presses[] = {
      {KeyCode::Comma, 0.5f}, {KeyCode::Comma, 0.25f}, {KeyCode::Period, 0.5f}, {KeyCode::Slash, 1.0f}};
  for (const auto& [key, scale] : presses) {
    Input::SetKey(key, true);
    Frame();
    // The key is released for a frame, so the second comma counts as a new press and not as one
    // long hold.
    Input::SetKey(key, false);
    Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), scale);
  }
}

TEST_F(TouchInputTest, FullHitBufferIsReported) {
  // One collider more than the buffer holds, spaced 0.01 apart in depth so that a single ray
  // through the centre meets them all.
  for (int i = 0; i < TouchInput::RAYCAST_CAPACITY + 1; ++i) Driver("B" + std::to_string(i), {0, 0, 0.01f * i});
  StartServices();
  LogCapture capture;
  Touch(TouchPhase::Began, Screen(0, 0));
  EXPECT_TRUE(capture.Contains("_hits array cannot contain all hit objects! capacity is  100"));
}

}  // namespace
