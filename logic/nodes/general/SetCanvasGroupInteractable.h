#pragma once

#include "engine/ui/Canvas.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Lets a group of interface widgets take input, or stops it.
class SetCanvasGroupInteractable : public TaskNode {
 public:
  Ref<UICanvasGroup> canvasGroup;
  bool interactable = false;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(SetCanvasGroupInteractable, (), (canvasGroup, interactable))
}  // namespace GameLogic
