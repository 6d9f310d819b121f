#include "logic/nodes/general/KeyInputNode.h"

#include "core/RunFlags.h"
#include "engine/core/ToText.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void KeyInputNode::Update() {
  if (keyCode == KeyCode::None) return;
  if (waitInRunningState && status != Status::Running) return;
  if (Input::GetKeyDown(keyCode)) FastForwardExecute();
}

void KeyInputNode::FastForwardExecute() {
  // A replay only needs the node finished; playing it would start its chain a second time.
  if (!RunFlags::FASTFORWARD)
    if (SequencerService* sequencer = SequencerService::Instance()) sequencer->PlayFromNode(this);
  Finish();
}

std::string KeyInputNode::info() const {
  return "Key \"" + (keyCode == KeyCode::None ? std::string() : ToText(keyCode)) + "\"";
}

}  // namespace GameLogic
