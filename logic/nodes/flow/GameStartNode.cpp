#include "logic/nodes/flow/GameStartNode.h"

#include "core/startup/GameStart.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void GameStartNode::Update() {
  if (GameStart::FASTFORWARD || _frameCount >= 2) return;
  const bool first = _frameCount == 0;
  ++_frameCount;
  if (!first) return;
  if (SequencerService* sequencer = SequencerService::Instance()) sequencer->PlayFromNode(this);
}

void GameStartNode::FastForwardExecute() {
  _frameCount = 3;
  Finish();
}

}  // namespace GameLogic
