#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/Bookmark.h"

namespace GameLogic {

// Plays its bookmark when a user-interface or animation event calls RunBookmark.
class BookmarkRunner : public Component {
 public:
  Ref<Bookmark> bookmark;
  void RunBookmark();
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(BookmarkRunner, (), (bookmark))
}  // namespace GameLogic
