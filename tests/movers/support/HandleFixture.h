#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "movers/drivers/DragTouchDriver.h"
#include "movers/drivers/RotateTouchDriver.h"
#include "movers/drivers/SettingsService.h"
#include "movers/input/InputService.h"
#include "movers/support/MoverFixture.h"

// Movers with handles under a camera 10 units back along -z (96 pixels per world unit), touched through
// the real input service. Call StartInput() once the handles exist.
class HandleFixture : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    target->SetPosition({0, 0, -10});
    settings = Make("Settings")->AddComponent<SettingsService>();
    settings->dragInputConfig = settings->gameObject()->AddComponent<DragInputConfig>();
    settings->rotateInputConfig = settings->gameObject()->AddComponent<RotateInputConfig>();
  }

  void StartInput() {
    Make("Collector")->AddComponent<InterfaceCollectorService>();
    input = Make("Input")->AddComponent<InputService>();
    Frame();
  }

  // A unit box handle on a child of the mover, at a local offset.
  template <class Driver>
  Driver* Handle(Mover* mover, const Vector3& at = Vector3::zero) {
    GameObject* handle = Make(mover->gameObject()->name + "Handle", mover->gameObject());
    handle->transform()->SetLocalPosition(at);
    handle->AddComponent<BoxCollider>();
    return handle->AddComponent<Driver>();
  }

  Vector2 Screen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Touch(TouchPhase phase, const Vector2& at, float dt = 1.0f / 60.0f) {
    const Vector2 delta = phase == TouchPhase::Began ? Vector2::zero : at - _last;
    Input::SetTouches({engine::Touch{0, at, delta, dt, 1, phase}});
    _last = at;
    Frame(dt);
  }
  // Held still for a number of frames (past the tap time, so a handle that takes taps would not).
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) Touch(TouchPhase::Stationary, _last);
  }
  void Lift() { Touch(TouchPhase::Ended, _last); }
  // No finger: frames go on without touches.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) {
      Input::SetTouches({});
      Frame();
    }
  }
  ITouchDriver* Owner() { return input->touchInput.GetTouchForFingerId(0)->GetDriver(); }

  SettingsService* settings = nullptr;
  InputService* input = nullptr;

 private:
  Vector2 _last;
};
