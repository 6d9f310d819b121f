#pragma once

#include "logic/nodes/Bookmark.h"

namespace GameLogic {

// Starts another bookmark's script and, with wait, runs until that script has finished. A bookmark whose
// graph is switched off is not played.
class PlayBookmark : public TaskNode {
 public:
  Ref<Bookmark> bookmark;
  bool wait = true;

  void OnExecute() override;
  void Tick() override;
  // Plays the bookmark but never waits: a replay must end inside the call.
  void FastForwardExecute() override;
  std::string info() const override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(PlayBookmark, (), (bookmark, wait))
}  // namespace GameLogic
