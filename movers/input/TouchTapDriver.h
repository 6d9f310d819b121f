#pragma once

#include <functional>

#include "movers/input/GameTouch.h"
#include "movers/input/ITouchDriver.h"
#include "movers/input/TapSettings.h"

// Per-finger tap recogniser: a touch that ends soon enough, near enough and slowly enough is a tap;
// anything else is rejected and handed on as a drag.
class TouchTapDriver : public ITouchDriver {
 public:
  enum class State { Possible = 0, Began = 1 };

  TouchTapDriver(const TapSettings* settings, float pixelsPerWorldUnit)
      : _pixelsPerWorldUnit(pixelsPerWorldUnit), _settings(settings) {}

  std::function<void(GameTouch&)> tapFired;
  std::function<void(GameTouch&)> tapRejected;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return "TouchTapDriver"; }

  // The time-out, ticked every frame before dispatch.
  void Tick();
  State state() const { return _state; }
  float pixelsPerWorldUnit() const { return _pixelsPerWorldUnit; }

 private:
  void Reject();
  void ResetState();

  float _startTime = 0.0f;
  int _numTaps = 0;
  float _pixelsPerWorldUnit;
  State _state = State::Possible;
  GameTouch* _monitoredTouch = nullptr;
  const TapSettings* _settings;
};
