#pragma once

#include <optional>

#include "core/Prelude.h"
#include "engine/input/Input.h"

class ITouchDriver;

// One finger's touch record, made once and reused for every touch of that finger. Drivers keep a
// reference to it while they own the touch.
class GameTouch {
 public:
  int fingerId = 0;
  Vector2 position;
  Vector2 startPosition;
  Vector2 deltaPosition;
  Vector3 startWorldPosition;  // where the picking ray hit the chosen driver's collider
  float deltaTime = 0.0f;
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Ended;  // a cancelled touch is stored as Ended
  bool isTap = false;

  GameTouch() = default;
  explicit GameTouch(int finger) : fingerId(finger) {}

  Vector2 previousPosition() const { return position - deltaPosition; }
  void AssignDriver(ITouchDriver* driver);
  ITouchDriver* GetDriver() const;

  void InstantiateWithTouch(const Touch& touch);
  // A touch from a bare position (the mouse): the delta comes from the last position seen.
  void InstantiateWithPosition(const Vector2& at, TouchPhase touchPhase);

 private:
  // Scene drivers are held weakly (a destroyed one reads as none); plain drivers such as the tap
  // recogniser live as long as the input service.
  ITouchDriver* _driver = nullptr;
  Ref<Object> _driverObject;
  bool _driverIsObject = false;
  std::optional<Vector2> _lastPosition;
};
