#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// The entry of a scene's own script: plays itself on the scene's first frame (or the first frame after a
// fast-forward ends), once, so the nodes after it run without anyone starting them.
class GameStartNode : public TaskNode {
 public:
  void Update() override;

  void OnExecute() override { Finish(); }
  // A resume replays it: it must never play itself afterwards.
  void FastForwardExecute() override;
  std::string info() const override { return "Game Start"; }
  std::string icon() const override { return "\uF152"; }

  // Within its first two frames.
  bool AreConditionsMet() const { return _frameCount < 2; }

 private:
  int _frameCount = 0;  // frames counted outside fast-forward; 3 once replayed
};

}  // namespace GameLogic
