/*
 * Replays a checkpoint chain for a developer. The chain is found by walking upstream from
 * runToNode through first input sockets and is then turned round, so the root comes first. Its
 * triggers become recordings that LogicPlayer forces in that order, after the start and post-title
 * nodes. The last checkpoint of the chain is executed at the end, over whatever state the triggers
 * left.
 */
#include "logic/checkpoints/CheckpointSequencer.h"

#include <algorithm>
#include <unordered_set>

#include "core/logging/D.h"
#include "core/save/SaveService.h"
#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/LogicPlayer.h"
#include "logic/checkpoints/TriggerNode.h"
#include "logic/nodes/Socket.h"

namespace GameLogic {

namespace {

Node* Parent(const Node* node) {
  Socket* input = node->firstInputSocket();
  if (input == nullptr) return nullptr;
  Socket* upstream = input->getFirstOtherSocketConnected();
  return upstream != nullptr ? upstream->parent.get() : nullptr;
}

}  // namespace

// A null node gives an empty chain. On a loop the nodes gathered so far are kept.
std::vector<Node*> CheckpointSequencer::BuildSequence(Node* node) {
  std::vector<Node*> chain;
  std::unordered_set<const Node*> passed;
  for (Node* at = node; at != nullptr; at = Parent(at)) {
    // A graph that loops upstream has no root; stop where it comes round again.
    if (!passed.insert(at).second) {
      D::Error("Checkpoint", "Checkpoint chain above " + node->info() + " loops back on itself", node->gameObject());
      break;
    }
    chain.push_back(at);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

void CheckpointSequencer::PlayEditorCheckpoints() {
  const std::vector<Node*> chain = BuildSequence(runToNode.get());

  std::vector<TriggerRecording> recordings;
  for (Node* node : chain) {
    auto* triggerNode = dynamic_cast<TriggerNode*>(node);
    if (triggerNode == nullptr) continue;
    triggerNode->UpdateLegacyObjectReference();
    Trigger* trigger = triggerNode->trigger.get();
    if (trigger == nullptr) {
      D::Error("Node " + triggerNode->name + " has null trigger action! Skipping trigger", triggerNode->gameObject());
      continue;
    }
    recordings.push_back({trigger->Id(), triggerNode->triggerAction});
  }

  // The start nodes run only together with the trigger replay, so the fast-forward flag they leave
  // set is cleared in the same branch.
  if (!recordings.empty()) {
    // The start nodes leave the flag set; the trigger replay clears it.
    LogicPlayer::FastForwardGameStartNodes();
    LogicPlayer::FastForwardPostTitleNodes();
    LogicPlayer::FastForwardTriggerRecordings(recordings, true);
    SaveService::needsToPlayPostTitleSequence = false;
  }

  // Searched from the end: in a chain T1, C1, T2, C2 only C2 is executed.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* checkpoint = dynamic_cast<CheckpointNode*>(*it)) {
      checkpoint->OnExecute();
      break;
    }
  }
}

}  // namespace GameLogic
