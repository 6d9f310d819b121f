/*
 * Subscribes to a button's click in Start and unsubscribes in OnDestroy. OnExecute does nothing,
 * so the node stays unfinished until a click or a fast-forward reaches OnClick.
 */
#include "logic/nodes/general/UIButtonNode.h"

#include "core/logging/D.h"

#include "core/RunFlags.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void UIButtonNode::Start() {
  TaskNode::Start();
  if (button == nullptr) button = GetComponent<UIButton>();
  UIButton* target = button.get();
  if (target == nullptr) {
    D::Error("Sequencer", "UIButtonNode has no button to listen to", gameObject());
    return;
  }
  // Remembered apart from the public button field, so that OnDestroy removes the listener from the
  // button that received it even if the field changes.
  _listened = target;
  // Captures a Ref, not a bare this, so a click after the node has gone does nothing.
  _listener = target->onClick.AddListener([handle = Ref<UIButtonNode>(this)] {
    if (UIButtonNode* node = handle.get()) node->OnClick();
  });
}

void UIButtonNode::OnDestroy() {
  if (UIButton* target = _listened.get()) target->onClick.RemoveListener(_listener);
  TaskNode::OnDestroy();
}

void UIButtonNode::OnClick() {
  if (SequencerService* sequencer = SequencerService::Instance()) {
    if (Bookmark* mark = bookmark.get())
      sequencer->PlayFromBookmark(mark);
    else if (!RunFlags::FASTFORWARD)
      // While replaying, the sequencer is already running this node: playing it again would recurse.
      sequencer->PlayFromNode(this);
  }
  Finish();
}

void UIButtonNode::FastForwardExecute() { OnClick(); }

}  // namespace GameLogic
