/*
 * Runs script graphs node by node. A play call reaches BeginNodeExecution, which lists the node as
 * running and executes it at once; if it finishes there, its children normally begin inside the
 * same call, so a chain of instant nodes completes before the caller gets control back. Nodes that
 * need longer stay in the running list, and StepFrame ticks them each frame until they finish and
 * hand over to their children. Stop can come from inside a node, so the scan watches a stop
 * counter.
 */
#include "logic/SequencerService.h"

#include "core/logging/D.h"

namespace GameLogic {

void SequencerService::Awake() {
  Service::Awake();
  _nodesRunning.reserve(100);
  _causes.reserve(100);
}

void SequencerService::PlayFromNode(TaskNode* node) {
  if (node == nullptr) return;
  BeginNodeExecution(node, nullptr);
}

void SequencerService::PlayNodeIsolated(TaskNode* node) {
  if (node == nullptr) return;
  node->isolated = true;
  PlayFromNode(node);
  node->isolated = false;
}

void SequencerService::Stop() {
  if (!_isPlaying) return;
  for (const Ref<TaskNode>& ref : _nodesRunning)
    if (TaskNode* node = ref.get()) node->status = Node::Status::Idle;
  _nodesRunning.clear();
  _isPlaying = false;
  // Tells a scan in progress that the list it was walking has been emptied.
  ++_stopCount;
}

void SequencerService::StopAndContinueFromBookmark(Bookmark* bookmark) {
  Stop();
  PlayFromBookmark(bookmark);
}

void SequencerService::StepFrame() {
  if (!_deferred.empty()) {
    std::vector<Ref<TaskNode>> deferred;
    // Swapped out first, because starting a node can defer another, which then waits for the
    // following frame. The null cause begins a fresh chain.
    deferred.swap(_deferred);
    for (const Ref<TaskNode>& ref : deferred)
      if (TaskNode* node = ref.get()) BeginNodeExecution(node, nullptr);
  }
  if (_isPlaying && !paused) UpdateSequencer();
}

// If A starts B and B starts A, the record holds B begun by A; asked about A with cause B, the
// walk steps from B to A and answers true. The step limit ends the walk even if the record held a
// loop.
bool SequencerService::ComesRoundAgain(const TaskNode* node, const TaskNode* cause) const {
  if (_causesFrame != Time::frameCount()) return false;
  // Follow who began whom this frame, back from the cause; the chain is short and acyclic by construction.
  for (std::size_t steps = 0; cause != nullptr && steps <= _causes.size(); ++steps) {
    if (cause == node) return true;
    const TaskNode* by = nullptr;
    for (auto it = _causes.rbegin(); it != _causes.rend(); ++it)
      if (it->node == cause) {
        by = it->by;
        break;
      }
    cause = by;
  }
  return false;
}

void SequencerService::BeginNodeExecution(TaskNode* node, TaskNode* cause) {
  for (const Ref<TaskNode>& ref : _nodesRunning)
    if (ref.get() == node) return;  // a running node is never restarted
  if (_causesFrame != Time::frameCount()) {
    _causes.clear();
    _causesFrame = Time::frameCount();
  }
  if (cause != nullptr && ComesRoundAgain(node, cause)) {
    D::Error("Sequencer", "Node", node->info(), "comes round again within one frame; it starts next frame",
             node->gameObject());
    for (const Ref<TaskNode>& ref : _deferred)
      if (ref.get() == node) return;
    _deferred.emplace_back(node);
    return;
  }
  _causes.push_back(Cause{node, cause});

  // Listed before it executes, so a request for the same node from within its own BeginExecute
  // returns at the check above.
  _nodesRunning.emplace_back(node);
  _isPlaying = true;
  // BeginExecute may destroy the node, so the guard is checked before the pointer is used again.
  Ref<TaskNode> guard(node);
  node->BeginExecute();
  if (guard.get() != nullptr && node->hasFinished()) {
    for (std::size_t i = 0; i < _nodesRunning.size(); ++i)
      if (_nodesRunning[i].get() == node) {
        RemoveAt(i);
        break;
      }
    // Only Stop holds the children back; any other finishing status lets the graph go on.
    if (node->status != Node::Status::Stop) StartChildren(node);
  }
  RefreshPlaying();
}

void SequencerService::StartChildren(TaskNode* node) {
  if (node->isolated) return;
  const std::vector<Ref<Node>>* children = node->GetChildNodes();
  if (children == nullptr) return;
  // Copy: starting a child may rebuild or grow lists while this loop runs.
  const std::vector<Ref<Node>> next = *children;
  for (const Ref<Node>& ref : next)
    if (auto* child = dynamic_cast<TaskNode*>(ref.get())) BeginNodeExecution(child, node);
}

void SequencerService::RemoveAt(std::size_t index) {
  _nodesRunning.erase(_nodesRunning.begin() + static_cast<std::ptrdiff_t>(index));
}

void SequencerService::UpdateSequencer() {
  if (!_isPlaying) return;
  const int stops = _stopCount;
  bool rescan = true;
  while (rescan) {
    rescan = false;
    // Goes from the newest back. After a finish the scan starts over, so children just appended
    // are ticked in this same frame.
    for (std::size_t i = _nodesRunning.size(); i-- > 0;) {
      if (i >= _nodesRunning.size()) continue;
      TaskNode* node = _nodesRunning[i].get();
      if (node == nullptr) {
        RemoveAt(i);
        rescan = true;
        break;
      }
      node->ExecuteTask();
      if (_stopCount != stops) return;  // a node stopped the service: the frame's scan ends
      if (!node->IsAlive() || !node->hasFinished()) continue;
      for (std::size_t j = 0; j < _nodesRunning.size(); ++j)
        if (_nodesRunning[j].get() == node) {
          RemoveAt(j);
          break;
        }
      if (node->status != Node::Status::Stop) StartChildren(node);
      if (_stopCount != stops) return;
      rescan = true;
      break;
    }
  }
  RefreshPlaying();
}

Routine SequencerService::RunBookmark(Bookmark* bookmark) {
  if (bookmark == nullptr) co_return;
  // A bookmark destroyed while playing empties the handle and ends the wait.
  Ref<Bookmark> handle(bookmark);
  PlayFromNode(bookmark);
  while (handle.get() != nullptr && !handle->HasFinishedPlaying()) co_await NextFrame{};
}

TaskNode* SequencerService::GetCurrentRunningNode() {
  for (const Ref<TaskNode>& ref : _nodesRunning)
    if (TaskNode* node = ref.get()) return node;
  D::Error("GetCurrentRunningNode :: This sequencer is not running!", this);
  return nullptr;
}

}  // namespace GameLogic
