#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/save/IdToJson.h"
#include "engine/json/JsonNode.h"
#include "engine/storage/SavedFile.h"
#include "logic/checkpoints/Checkpoint.h"
#include "logic/checkpoints/NodeRecording.h"
#include "logic/checkpoints/TriggerRecording.h"

namespace GameLogic {

class BaseTrigger;
class Bookmark;
class CheckpointSequencer;
class Node;
class TaskNode;
class Trigger;

// Keeps what a resumed level must replay. It learns from the checkpoint graph which triggers and nodes are
// critical, records their actions and starts in scratch histories while the level plays, and moves the
// scratch into a safe copy once a checkpoint is reached and the scripts are at rest. The safe copy is what
// the scene's resume file holds.
class LogicRecorder {
 public:
  static constexpr const char* RECORD_TITLE = "SaveResume";
  // Room reserved in every history and in the checkpoint list, so ordinary levels record without allocating.
  static constexpr std::size_t kReservedRecords = 100;

  // Without a checkpoint graph the recorder records, saves and loads nothing.
  explicit LogicRecorder(CheckpointSequencer* checkpointSequencer);

  // Run when the save service starts, before the scene's first frame.
  void Prepare();
  void PopulateCheckpoints();
  void PopulateCriticalTriggersAndNodes();

  void PublishTrigger(BaseTrigger* trigger, TriggerAction action);
  // Ignored unless the id is a critical trigger's.
  void PublishTrigger(const std::string& id, TriggerAction action);
  void PublishNode(TaskNode* node);
  void PublishNode(const std::string& id);

  // Every frame: takes at most one reached checkpoint into the safe copy while it is safe to.
  void UpdateSaveData();
  // The sequencer is idle, or every critical node has finished.
  bool IsSafeToFlush() const;
  void FlushTriggerHistory();
  void FlushNodeHistory();

  // Every saved trigger id names a critical trigger of the scene (logged at the first that does not).
  bool CheckTriggersData(const IdToJson& idToJson) const;
  // The trigger records of a resume file in order; false, logged, at the first whose "action" is neither
  // "On" nor "Off", and then `out` holds nothing to apply.
  static bool ReadTriggerRecordings(const JsonNode& triggers, std::vector<TriggerRecording>& out);
  // Forces the recorded triggers, replays the recorded nodes in fast-forward and runs the checkpoint.
  void Load(const std::string& checkpointId, const JsonNode& triggers, const JsonNode& nodes);

  // Writes the safe copy as the active scene's resume file when it holds both trigger and node history;
  // otherwise writes nothing, and a file already there stays. False when nothing was written.
  bool Save(engine::SavedFile& file) const;
  bool HasSomethingToSave() const {
    return _isEnabled && !_safeTriggerHistory.empty() && !_safeNodeHistory.empty();
  }
  // The resume text of the safe copy.
  std::string BuildJson() const;

  bool isEnabled() const { return _isEnabled; }
  const std::vector<TriggerRecording>& safeTriggerHistory() const { return _safeTriggerHistory; }
  const std::vector<TriggerRecording>& scratchTriggerHistory() const { return _scratchTriggerHistory; }
  const std::vector<NodeRecording>& safeNodeHistory() const { return _safeNodeHistory; }
  const std::vector<NodeRecording>& scratchNodeHistory() const { return _scratchNodeHistory; }
  const std::string& safeLastCheckpoint() const { return _safeLastCheckpoint; }
  const std::string& scratchLastCheckpoint() const { return _scratchLastCheckpoint; }
  const std::vector<Checkpoint>& checkpoints() const { return _checkpoints; }
  std::vector<Trigger*> criticalTriggers() const;
  std::vector<Node*> criticalNodes() const;
  bool pendingToFlushCheckpoint() const { return _pendingToFlushCheckpoint; }
  int checkpointIncrement() const { return _checkpointIncrement; }

 private:
  // Each walk keeps the nodes it has passed, so a graph that comes back on itself ends.
  using Passed = std::unordered_set<const Node*>;
  void CollectFromBookmark(Bookmark* bookmark, Passed& passed);
  void CollectFromNode(Node* node, Passed& passed);
  void AddCriticalNode(Node* node);
  void MarkTriggerInCheckpoints(const std::string& id);

  std::vector<TriggerRecording> _safeTriggerHistory;
  std::vector<TriggerRecording> _scratchTriggerHistory;
  std::vector<NodeRecording> _safeNodeHistory;
  std::vector<NodeRecording> _scratchNodeHistory;
  std::string _safeLastCheckpoint;
  std::string _scratchLastCheckpoint;
  std::vector<Ref<Trigger>> _criticalTriggers;
  std::unordered_map<std::string, std::string> _criticalTriggerIdToName;
  std::vector<Ref<Node>> _criticalNodes;
  std::unordered_map<std::string, std::string> _criticalNodeIdToName;
  Ref<CheckpointSequencer> _checkpointSequencer;
  bool _isEnabled = false;
  std::vector<Checkpoint> _checkpoints;
  bool _pendingToFlushCheckpoint = false;
  int _checkpointIncrement = 0;
};

}  // namespace GameLogic
