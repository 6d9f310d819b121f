#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Switches the interface's input blocker: off lets touches reach the interface and the world again.
class UIInputNode : public TaskNode {
 public:
  bool enable = false;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return std::string("UI Touch \"") + (enable ? "ON" : "OFF") + "\""; }
};

// Switches the game's touch input; switching it off ends every touch in progress.
class TouchInputNode : public TaskNode {
 public:
  bool enable = false;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return std::string("Game Touch \"") + (enable ? "ON" : "OFF") + "\""; }
};

// Switches tap-to-walk only; movers and the interface still take touches.
class NavInputNode : public TaskNode {
 public:
  bool enable = false;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return std::string("Nav Input \"") + (enable ? "ON" : "OFF") + "\""; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(UIInputNode, (), (enable))
BOOST_DESCRIBE_STRUCT(TouchInputNode, (), (enable))
BOOST_DESCRIBE_STRUCT(NavInputNode, (), (enable))
}  // namespace GameLogic
