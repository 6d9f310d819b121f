#include "logic/nodes/flow/EndSceneNodes.h"

#include "core/flow/GameFlowService.h"

namespace GameLogic {

namespace {

Routine EndLevelAfterDelay() {
  co_await WaitForSeconds{EndSceneNode::END_DELAY};
  if (GameFlowService* flow = GameFlowService::Instance())
    flow->EndLevel();
  else
    D::Error("Sequencer", "There is no GameFlowService to end the scene with");
}

// The routine runs on the node, so it goes with the node's scene.
void EndSceneLater(TaskNode& node) {
  node.StartRoutine(EndLevelAfterDelay());
  node.Finish();
}

}  // namespace

void EndSceneNode::OnExecute() { EndSceneLater(*this); }

void LoadSceneNode::OnExecute() { EndSceneLater(*this); }

}  // namespace GameLogic
