#pragma once

class TouchInput;

// The primary mouse button read as finger 0.
class MouseInput {
 public:
  void Init(TouchInput* touchInput) {
    _touchInput = touchInput;
    _fakeGameTouch = true;
  }
  // Only where the platform reports no touches this frame, so one finger is never queued twice.
  void Update();

 private:
  TouchInput* _touchInput = nullptr;
  bool _fakeGameTouch = false;
};

// Three keys that change the game's time scale: comma halves, period doubles, slash resets.
class KeyboardInput {
 public:
  void Update();
};
