#pragma once

#include <boost/describe.hpp>
#include <string>

#include "logic/triggers/Trigger.h"
#include "movers/input/ITouchDriver.h"

namespace GameLogic {

// A trigger turned on by a tap on its object (or by scripts). It never reads its sensors, so it never
// turns off by itself.
class WorldTapObject : public Trigger, public ITouchDriver {
 public:
  void Update() override {}

  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch&) override {}
  void TouchEnded(GameTouch&) override {}
  void OnTap(GameTouch&) override { OnTapAction(); }
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return false; }
  std::string GetDriverName() override { return gameObject()->name; }
  bool CanHandleMultiTouch() const { return false; }

  // False, doing nothing, while disabled or when it does not repeat and is on already.
  virtual bool OnTapAction();
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(WorldTapObject, (), ())
}  // namespace GameLogic
