/*
 * Counts frames outside fast-forward and has the sequencer play this node on the first one.
 */
#include "logic/nodes/flow/GameStartNode.h"

#include "core/RunFlags.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void GameStartNode::Update() {
  if (RunFlags::FASTFORWARD || _frameCount >= 2) return;
  const bool first = _frameCount == 0;
  // Counted before playing, so the node gets one attempt: the first frame makes it 1 and plays,
  // the second makes it 2, and later updates return early.
  ++_frameCount;
  if (!first) return;
  if (SequencerService* sequencer = SequencerService::Instance()) sequencer->PlayFromNode(this);
}

void GameStartNode::FastForwardExecute() {
  // Past the limit of 2, so Update does not play the node after a replay.
  _frameCount = 3;
  Finish();
}

}  // namespace GameLogic
