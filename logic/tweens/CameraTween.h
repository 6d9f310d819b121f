#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Blends the current camera's projection to that of another camera over a duration. While fast-forwarding
// the node finishes at once and the blend runs on over the following frames.
class CameraTween : public TaskNode {
 public:
  Ref<GameObject> target;  // holds the camera whose projection is reached
  float duration = 1.0f;   // seconds of scaled time

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string icon() const override { return "\uF030"; }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CameraTween, (), (target, duration))
}  // namespace GameLogic
