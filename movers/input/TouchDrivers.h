#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/input/GameTouch.h"
#include "movers/input/ITouchDriver.h"

// Lets a collider on a child stand for a touch driver on its parent.
class ProxyTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<Component> proxyTarget;

  void Start() override;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch& touch) override;
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch& touch) override;
  bool Enabled() override;
  bool CanHandleTap(GameTouch& touch) override;
  bool CanHandleDrag(GameTouch& touch) override;
  std::string GetDriverName() override;

 private:
  ITouchDriver* Target() const;
};

// Takes every touch and does nothing with it, hiding what lies behind it.
class TouchBlocker : public Component, public ITouchDriver {
 public:
  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch&) override {}
  void TouchEnded(GameTouch&) override {}
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return gameObject()->name; }
};

BOOST_DESCRIBE_STRUCT(ProxyTouchDriver, (), (proxyTarget))
