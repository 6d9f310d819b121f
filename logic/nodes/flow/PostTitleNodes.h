#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Markers the title sequence finds by kind and plays once the title card is done: the scripts after them
// start the level.
class PostTitleNode : public TaskNode {
 public:
  void OnExecute() override { Finish(); }
  void FastForwardExecute() override { Finish(); }
  std::string info() const override { return "Post Title"; }
  std::string icon() const override { return "\uF00C"; }
};

// Played instead of the post-title nodes when the scene is not the first of its level or was resumed.
class PostTitleInFastForwardNode : public TaskNode {
 public:
  void OnExecute() override { Finish(); }
  void FastForwardExecute() override { Finish(); }
  std::string info() const override { return "Post Title in Fast Forward"; }
  std::string icon() const override { return "\uF00C"; }
};

}  // namespace GameLogic
