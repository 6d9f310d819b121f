/*
 * Gives the interface tests a ready canvas, short ways to build widgets on it, and simulated
 * touches that run the world frame by frame. UICanvas holds the state and does the work, while
 * UITest wraps it as a fixture for tests that need nothing more. Build has to come first, because
 * widgets made without a parent hang off the canvas object it creates. Tap and Drag advance frames
 * themselves, whereas Touch only sets the input and leaves the frame to the caller.
 */
#pragma once

#include <string>

#include "support/EngineTest.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFrame.h"

// A screen, one overlay canvas scaled to it, and helpers to hang rectangles off it and touch them; the UI
// fixtures each own one.
struct UICanvas {
  // Keeps a reference to the scene, which must outlive this object.
  explicit UICanvas(TestScene& world) : world(world) {}

  void Build() {
    engine::Screen::SetSize(1080, 1920);
    canvasObject = world.Make("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Weighs the width and height ratios equally. At 1080 x 1920 both are 1, so one canvas unit is
    // one pixel until a test changes the screen.
    scaler->matchWidthOrHeight = 0.5f;
  }

  // A rectangle of the size (canvas units), centred on its anchor point unless changed.
  engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 position = {}) {
    // A null parent means the canvas itself, so before Build there would be nothing to attach to.
    engine::GameObject* go = world.Make(name, parent != nullptr ? parent : canvasObject);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the size itself; a test that later spreads the
    // anchors turns it into an addition to the anchored span.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  engine::UIImage* Image(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 position = {}) {
    return Rect(name, parent, anchor, size, position)->gameObject()->AddComponent<engine::UIImage>();
  }
  engine::UIButton* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 position = {}) {
    engine::UIImage* image = Image(name, parent, anchor, size, position);
    // The button shares its object with the image, which gives it a graphic that touches can hit.
    return image->gameObject()->AddComponent<engine::UIButton>();
  }
  // Makes the event system on the first call and returns the same one afterwards, so a test can
  // also look at the state before any exists.
  engine::EventSystem* Events() {
    if (events == nullptr) events = world.Make("EventSystem")->AddComponent<engine::EventSystem>();
    return events;
  }

  // A finger down on one frame and up on the next, at screen pixels.
  void Tap(engine::Vector2 at) {
    Touch(at, engine::TouchPhase::Began);
    world.Frame();
    Touch(at, engine::TouchPhase::Ended);
    world.Frame();
  }
  static void Touch(engine::Vector2 at, engine::TouchPhase phase, engine::Vector2 delta = {}) {
    engine::Touch touch;
    touch.position = at;
    touch.deltaPosition = delta;
    touch.phase = phase;
    // Replaces the whole touch list, so there is one finger at most.
    engine::Input::SetTouches({touch});
  }
  // Down at from, moved evenly over frames, up at to.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    Touch(from, engine::TouchPhase::Began);
    world.Frame();
    engine::Vector2 last = from;
    for (int i = 1; i <= frames; ++i) {
      // Counting from 1 makes the last step land exactly on the end point. From x 290 to 690 over
      // 8 frames, the finger moves 50 at a time.
      const engine::Vector2 at = engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
      // The delta is measured from the previous frame's point, not from the start of the drag.
      Touch(at, engine::TouchPhase::Moved, at - last);
      last = at;
      world.Frame();
    }
    // The release takes a frame of its own, so a drag lasts frames + 2 in all.
    Touch(to, engine::TouchPhase::Ended);
    world.Frame();
  }
  // Rebuilds first, so changes made since the last frame count without running one; gives null
  // when nothing is hit.
  static const engine::UIGraphic* HitAt(engine::Vector2 at) {
    engine::UIFrame::Get().Rebuild();
    const engine::UIFrameItem* hit = engine::UIFrame::Get().Raycast(at);
    return hit != nullptr ? hit->graphic : nullptr;
  }

  TestScene& world;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  engine::EventSystem* events = nullptr;
};

// The canvas alone, its names read unqualified.
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui.Build();
  }
  engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 position = {}) {
    return ui.Rect(name, parent, anchor, size, position);
  }
  engine::UIImage* Image(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 position = {}) {
    return ui.Image(name, parent, anchor, size, position);
  }
  engine::UIButton* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 position = {}) {
    return ui.Button(name, parent, anchor, size, position);
  }
  engine::EventSystem* Events() { return ui.Events(); }
  void Tap(engine::Vector2 at) { ui.Tap(at); }
  static void Touch(engine::Vector2 at, engine::TouchPhase phase, engine::Vector2 delta = {}) {
    UICanvas::Touch(at, phase, delta);
  }
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames) { ui.Drag(from, to, frames); }
  static const engine::UIGraphic* HitAt(engine::Vector2 at) { return UICanvas::HitAt(at); }

  UICanvas ui{world};
  // These refer to the pointers inside ui, so they follow what Build and Events assign later; ui
  // has to be declared before them.
  engine::GameObject*& canvasObject = ui.canvasObject;
  engine::Canvas*& canvas = ui.canvas;
  engine::CanvasScaler*& scaler = ui.scaler;
  engine::EventSystem*& events = ui.events;
};
