#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/Bookmark.h"
#include "movers/input/ITouchDriver.h"

namespace GameLogic {

// A tap target that plays a bookmark: once, or on every tap with `repeat`.
class BookmarkTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<Bookmark> bookmarkToPlay;
  bool repeat = false;
  bool readyToPlay = true;

  void TouchBegan(GameTouch&) override {}
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch&) override {}
  void TouchEnded(GameTouch&) override {}
  void OnTap(GameTouch& touch) override;
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return true; }
  bool CanHandleDrag(GameTouch&) override { return false; }
  std::string GetDriverName() override { return "BookmarkTouchDriver"; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(BookmarkTouchDriver, (), (bookmarkToPlay, repeat))
}  // namespace GameLogic
