#pragma once

#include <vector>

#include "core/services/Service.h"
#include "logic/nodes/Bookmark.h"

namespace GameLogic {

// The one runner of every script graph of the scene: holds the nodes running now, ticks them each frame
// and starts a node's children as soon as it finishes.
class SequencerService : public Service<SequencerService> {
 public:
  bool paused = false;

  void Awake() override;
  void Start() override { paused = false; }
  void Update() override { StepFrame(); }

  // Runs the bookmark inside this call, with every instant node after it.
  void PlayFromBookmark(Bookmark* bookmark) { PlayFromNode(bookmark); }
  void PlayFromNode(TaskNode* node);
  // Plays the node without starting its children when it finishes within this call.
  void PlayNodeIsolated(TaskNode* node);
  // Every running node back to Idle without calling any of its steps; the list empties.
  void Stop();
  void StopAndContinueFromBookmark(Bookmark* bookmark);
  void StepFrame();
  // Plays the bookmark and ends once it has finished playing.
  Routine RunBookmark(Bookmark* bookmark);
  TaskNode* GetCurrentRunningNode();
  void DebugOutRunningNodes() const {}
  bool isPlaying() const { return _isPlaying; }

  const std::vector<Ref<TaskNode>>& nodesRunning() const { return _nodesRunning; }

 private:
  void BeginNodeExecution(TaskNode* node, TaskNode* cause);
  void StartChildren(TaskNode* node);
  void UpdateSequencer();
  bool ComesRoundAgain(const TaskNode* node, const TaskNode* cause) const;
  void RemoveAt(std::size_t index);
  void RefreshPlaying() {
    if (_nodesRunning.empty()) _isPlaying = false;
  }

  struct Cause {
    const TaskNode* node;
    const TaskNode* by;
  };

  std::vector<Ref<TaskNode>> _nodesRunning;
  bool _isPlaying = false;
  int _stopCount = 0;
  // Which node began each node in this frame: a node begun again through its own descendants in one
  // frame (an instant cycle, or one through zero-length waits) waits for the next frame instead.
  std::vector<Cause> _causes;
  int _causesFrame = -1;
  std::vector<Ref<TaskNode>> _deferred;
};

}  // namespace GameLogic
