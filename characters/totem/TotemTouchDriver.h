#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "characters/totem/TotemPole.h"
#include "core/Prelude.h"
#include "movers/input/ITouchDriver.h"

// Drags a totem pole: while a finger moves it hands the pole the finger's screen position every frame, and
// lifting the finger settles the pole.
class TotemTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<TotemPole> totem;

  void Update() override;

  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return gameObject()->GetName(); }

  bool dragActive() const { return _dragActive; }

 private:
  bool _dragActive = false;
  Vector2 _lastTouchPos;
};

BOOST_DESCRIBE_STRUCT(TotemTouchDriver, (), (totem))
