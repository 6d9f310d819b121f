#pragma once

#include "engine/ui/Selectable.h"
#include "logic/nodes/Bookmark.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Waits for an interface button: a click plays its bookmark (or the node itself without one) and finishes it.
class UIButtonNode : public TaskNode {
 public:
  Ref<UIButton> button;  // none: the button on the node's own object
  Ref<Bookmark> bookmark;

  void Start() override;
  void OnDestroy() override;

  void OnExecute() override {}
  // A replay counts as a click.
  void FastForwardExecute() override;
  void OnClick();

 private:
  Ref<UIButton> _listened;
  int _listener = 0;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(UIButtonNode, (), (button, bookmark))
}  // namespace GameLogic
