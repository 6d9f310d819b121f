#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "movers/input/GameTouch.h"
#include "movers/input/TouchTapDriver.h"

// Reads the finger, tells taps from drags and hands each touch to the one driver that owns it, or a tap
// nobody takes to tap-to-walk.
class TouchInput {
 public:
  static constexpr int MAX_FINGERS_TO_UPDATE = 1;
  static constexpr int RAYCAST_CAPACITY = 100;

  bool interactionOnMove = false;
  TapSettings tapSettings;
  int _touchableLayer = 0;

  void Init();
  // Reads the platform's touches into the finger records and queues them.
  void ReadTouches();
  // Time-outs, then dispatch of this frame's queue.
  void Dispatch();
  void EndAllTouches();
  GameTouch* GetTouchForFingerId(int fingerId);
  // Queues the record unless the pointer is over the interface layer. A record that ends there still
  // ends with its owner, so nothing is left holding a touch.
  bool AddGameTouchToCurrentIfNotOverGUI(GameTouch& touch);
  bool isInitialised() const { return _initialised; }
  TouchTapDriver* tapDriver(int finger) { return _tapDrivers[static_cast<std::size_t>(finger)].get(); }

  // The driver under a screen point that accepts the touch (as a tap or a drag), or none.
  ITouchDriver* RayCastTouch(GameTouch& touch, const Vector2& screenPoint, bool tap);

 private:
  void HandleBegan(GameTouch& touch);
  void HandleMovedOrStationary(GameTouch& touch, bool moved);
  void HandleEnded(GameTouch& touch);
  void AssignTouchInWorld(GameTouch& touch, const Vector2& screenPoint);
  void OnTap(GameTouch& touch);
  void OnTapRejected(GameTouch& touch);

  std::array<GameTouch, MAX_FINGERS_TO_UPDATE> _touches{};
  std::array<std::unique_ptr<TouchTapDriver>, MAX_FINGERS_TO_UPDATE> _tapDrivers{};
  std::vector<GameTouch*> _currFrameTouches;
  std::array<RaycastHit, RAYCAST_CAPACITY> _hits{};
  bool _initialised = false;
};
