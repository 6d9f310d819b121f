#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Moves an object along the camera's view diagonal by whole units, keeping its place on screen.
class MoveInDepth : public TaskNode {
 public:
  enum class Mode { AwayFromCamera = 0, TowardsCamera = 1 };

  Mode mode = Mode::AwayFromCamera;
  Ref<Transform> target;  // must be set
  int depth = 0;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_ENUM(MoveInDepth::Mode, AwayFromCamera, TowardsCamera)
BOOST_DESCRIBE_STRUCT(MoveInDepth, (), (mode, target, depth))
}  // namespace GameLogic
