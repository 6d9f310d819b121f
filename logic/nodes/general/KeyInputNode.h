#pragma once

#include "engine/input/Input.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Waits for a key. A press starts the node's chain whether or not a script has reached it, unless
// waitInRunningState asks it to react only while it runs.
class KeyInputNode : public TaskNode {
 public:
  KeyCode keyCode = KeyCode::None;  // None: never reacts
  bool waitInRunningState = false;

  void Update() override;

  void OnExecute() override {}
  // What a press does: plays the node (begins it when it is not running) and finishes it.
  void FastForwardExecute() override;
  std::string info() const override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(KeyInputNode, (), (keyCode, waitInRunningState))
}  // namespace GameLogic
