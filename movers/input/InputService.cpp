#include "movers/input/InputService.h"

void InputService::Start() {
  touchInput.Init();
  mouseInput.Init(&touchInput);
}

void InputService::Update() {
  if (_enabledInput) {
    // Read the mouse first: it fills finger 0 only in frames without platform touches.
    mouseInput.Update();
    touchInput.ReadTouches();
    touchInput.Dispatch();
  }
  keyboardInput.Update();
}

void InputService::Disable() {
  _enabledInput = false;
  touchInput.EndAllTouches();
}
