#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Ends the level's current scene through the game flow, after a short wait that lets the last sounds and
// fades of the script play. The node itself finishes at once.
class EndSceneNode : public TaskNode {
 public:
  static constexpr float END_DELAY = 0.9f;  // seconds of game time

  void OnExecute() override;
  // A replayed end must not end the scene that is being resumed, but it must finish, so the replay leaves no
  // node running.
  void FastForwardExecute() override { Finish(); }
  std::string info() const override { return "End Scene"; }
  std::string icon() const override { return "\uF292"; }
};

// The older name of EndSceneNode, kept for scenes that still hold it; it does exactly the same.
class LoadSceneNode : public TaskNode {
 public:
  void OnExecute() override;
  void FastForwardExecute() override { Finish(); }
  std::string info() const override { return "DEPRECATED__Load Next Scene"; }
  std::string icon() const override { return "\uF292"; }
};

}  // namespace GameLogic
