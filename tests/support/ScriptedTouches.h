#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

// One finger, as a player moves it: each call feeds the touch for the next frame and steps that frame.
class ScriptedTouches {
 public:
  void Touch(engine::TouchPhase phase, const engine::Vector2& at, float dt = 1.0f / 60.0f) {
    const engine::Vector2 delta = phase == engine::TouchPhase::Began ? engine::Vector2::zero : at - _last;
    engine::Input::SetTouches({engine::Touch{0, at, delta, dt, 1, phase}});
    _last = at;
    engine::Runtime::Current().Step(dt);
  }
  // Held still for a number of frames (past the tap time, so a handle that takes taps would not).
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) Touch(engine::TouchPhase::Stationary, _last);
  }
  void Lift() { Touch(engine::TouchPhase::Ended, _last); }
  void Tap(const engine::Vector2& at) {
    Touch(engine::TouchPhase::Began, at);
    Lift();
  }
  // No finger: frames go on without touches.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::SetTouches({});
      engine::Runtime::Current().Step(1.0f / 60.0f);
    }
  }
  const engine::Vector2& last() const { return _last; }

 private:
  engine::Vector2 _last;
};
