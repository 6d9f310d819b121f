/*
 * Decides what a resumed level has to replay, and stores and reloads it. Prepare lists the
 * checkpoints and the critical triggers and nodes; publishing anything outside those lists has no
 * effect. Accepted records gather in the scratch histories until a trigger completes a checkpoint,
 * and UpdateSaveData then moves them to the safe side once the scripts are at rest. BuildJson and
 * Save read the safe side only. Load goes the other way, replaying triggers, then nodes, then
 * executing the checkpoint.
 */
#include "logic/checkpoints/LogicRecorder.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "core/progress/PlayerProgressService.h"
#include "core/save/SaveService.h"
#include "engine/content/SceneManager.h"
#include "engine/json/JsonText.h"
#include "logic/SequencerService.h"
#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/CheckpointSequencer.h"
#include "logic/checkpoints/LogicPlayer.h"
#include "logic/checkpoints/TriggerNode.h"
#include "logic/nodes/Socket.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/nodes/general/PlayBookmark.h"
#include "logic/triggers/Trigger.h"

namespace GameLogic {

namespace {

constexpr const char* kCheckpointCategory = "Checkpoint";

// The node owning the first socket joined to the node's first input socket.
Node* Parent(const Node* node) {
  // Null when the node has no input socket or nothing is joined to it, which is how an upward walk
  // ends at the root.
  Socket* input = node->firstInputSocket();
  Socket* upstream = input != nullptr ? input->getFirstOtherSocketConnected() : nullptr;
  return upstream != nullptr ? upstream->parent.get() : nullptr;
}

// A trigger node's trigger, with an older scene's object reference taken over first: the graph may not have
// initialised its nodes yet when the recorder reads it.
Trigger* TriggerOf(TriggerNode* node) {
  node->UpdateLegacyObjectReference();
  return node->trigger.get();
}

// Only the value passes through AppendJsonString. The name is written as it stands, so it must not
// need escaping.
void AppendMember(std::string& out, const char* name, std::string_view value) {
  out += '"';
  out += name;
  out += "\": ";
  AppendJsonString(out, value);
  out += ',';
}

}  // namespace

// When the recorder is disabled, Prepare leaves the id maps empty, so the publish methods ignore
// what they are given without testing _isEnabled themselves.
LogicRecorder::LogicRecorder(CheckpointSequencer* checkpointSequencer)
    : _checkpointSequencer(checkpointSequencer), _isEnabled(checkpointSequencer != nullptr) {
  _safeTriggerHistory.reserve(kReservedRecords);
  _scratchTriggerHistory.reserve(kReservedRecords);
  _safeNodeHistory.reserve(kReservedRecords);
  _scratchNodeHistory.reserve(kReservedRecords);
  _checkpoints.reserve(kReservedRecords);
}

void LogicRecorder::Prepare() {
  if (!_isEnabled) return;
  PopulateCheckpoints();
  PopulateCriticalTriggersAndNodes();
}

// Gives each checkpoint used for resuming the triggers between it and the previous such checkpoint
// upstream. In T1, C1, T2, T3, C2 the checkpoint C1 lists T1, and C2 lists T2 and T3. If C1 is not
// used for resuming, the walk passes through it and C2 lists T1 as well.
void LogicRecorder::PopulateCheckpoints() {
  for (CheckpointNode* node : FindObjectsOfType<CheckpointNode>()) {
    if (!node->useForSaveResume) continue;
    Checkpoint checkpoint;
    checkpoint.checkpointNode = node;
    // Starts with the checkpoint itself, so a loop leading back to it is caught on the first
    // return.
    Passed passed{node};
    for (Node* parent = Parent(node); parent != nullptr; parent = Parent(parent)) {
      if (!passed.insert(parent).second) {
        D::Error(kCheckpointCategory, "Checkpoint chain above " + node->info() + " loops back on itself",
                 node->gameObject());
        break;
      }
      if (auto* triggerNode = dynamic_cast<TriggerNode*>(parent)) {
        Trigger* trigger = TriggerOf(triggerNode);
        if (trigger == nullptr) {
          D::Error(kCheckpointCategory, "Checkpoint has a trigger node with a null trigger", node);
          break;
        }
        // The map holds one entry for an id, so a trigger named by two nodes of the stretch needs
        // to act only once.
        checkpoint.triggerIds.emplace(trigger->Id(), false);
      } else if (auto* previous = dynamic_cast<CheckpointNode*>(parent); previous != nullptr && previous->useForSaveResume) {
        break;
      }
    }
    // MarkTriggerInCheckpoints only advances checkpoints that list the published id, so one
    // without triggers could never be reached and is left out.
    if (!checkpoint.triggerIds.empty()) _checkpoints.push_back(std::move(checkpoint));
  }
}

// Critical nodes come from three places: the bookmarks played by the graph's triggers, the game
// start nodes and the post-title nodes. The last two are searched for in the scene and do not
// depend on the graph's node list.
void LogicRecorder::PopulateCriticalTriggersAndNodes() {
  CheckpointSequencer* graph = _checkpointSequencer.get();
  if (graph != nullptr) {
    for (const Ref<Node>& entry : graph->nodes) {
      auto* triggerNode = dynamic_cast<TriggerNode*>(entry.get());
      if (triggerNode == nullptr) continue;
      Trigger* trigger = TriggerOf(triggerNode);
      if (trigger == nullptr) {
        D::Error(kCheckpointCategory,
                 "Checkpoint sequencer (" + graph->gameObject()->name + ") contains a trigger node with a null trigger.",
                 graph);
        continue;
      }
      // The first trigger node naming a trigger decides which of its bookmarks is followed.
      if (_criticalTriggerIdToName.contains(trigger->Id())) continue;
      _criticalTriggers.emplace_back(trigger);
      _criticalTriggerIdToName.emplace(trigger->Id(), trigger->scenePathToComponent());
      // Only the bookmark matching the node's action is followed: a node set to On brings in the
      // nodes of OnAction and leaves those of OffAction out.
      Bookmark* bookmark = triggerNode->triggerAction == TriggerAction::On ? trigger->OnAction.get() : trigger->OffAction.get();
      if (bookmark != nullptr) {
        Passed passed;
        CollectFromBookmark(bookmark, passed);
      }
    }
  }
  for (GameStartNode* node : FindObjectsOfType<GameStartNode>()) {
    // Each walk gets a fresh set. A node met by several walks is still listed once, because
    // AddCriticalNode tests its id.
    Passed passed;
    CollectFromNode(node, passed);
  }
  for (PostTitleNode* node : FindObjectsOfType<PostTitleNode>()) {
    Passed passed;
    CollectFromNode(node, passed);
  }
}

// A PlayBookmark found among the reachable nodes is not listed itself; its target is walked in its
// place. Bookmarks that play each other end at the test below: A leads to B, B leads back to A,
// and that second visit to A returns at once.
void LogicRecorder::CollectFromBookmark(Bookmark* bookmark, Passed& passed) {
  if (!passed.insert(bookmark).second) return;
  AddCriticalNode(bookmark);
  for (const Ref<TaskNode>& child : bookmark->ReachableNodes()) {
    TaskNode* node = child.get();
    if (node == nullptr) continue;
    if (auto* play = dynamic_cast<PlayBookmark*>(node)) {
      if (Bookmark* target = play->bookmark.get()) CollectFromBookmark(target, passed);
    } else {
      AddCriticalNode(node);
    }
  }
}

// Goes depth first through the child nodes. Unlike the bookmark walk it has no special case for a
// PlayBookmark, which is listed like another node. The recursion is as deep as the path it
// follows.
void LogicRecorder::CollectFromNode(Node* node, Passed& passed) {
  if (node == nullptr || !passed.insert(node).second) return;
  AddCriticalNode(node);
  const std::vector<Ref<Node>>* children = node->GetChildNodes();
  if (children == nullptr) return;
  // A copy: the walk goes deep and the socket's list must not move under it.
  const std::vector<Ref<Node>> next = *children;
  for (const Ref<Node>& child : next) CollectFromNode(child.get(), passed);
}

// The list and the map grow together, so an id is listed once. The scene path is taken now and
// later written beside the id by BuildJson.
void LogicRecorder::AddCriticalNode(Node* node) {
  if (_criticalNodeIdToName.contains(node->Id())) return;
  _criticalNodes.emplace_back(node);
  _criticalNodeIdToName.emplace(node->Id(), node->scenePathToComponent());
}

void LogicRecorder::PublishTrigger(BaseTrigger* trigger, TriggerAction action) {
  if (trigger != nullptr) PublishTrigger(trigger->Id(), action);
}

void LogicRecorder::PublishTrigger(const std::string& id, TriggerAction action) {
  if (!_criticalTriggerIdToName.contains(id)) return;
  // Only reported, not refused: the trigger is still recorded and goes into the same flush as the
  // waiting checkpoint. A replay may complete several checkpoints with no flush in between, so
  // nothing is logged while fast-forwarding.
  if (!RunFlags::FASTFORWARD && _pendingToFlushCheckpoint) {
    const std::vector<Trigger*> triggers = FindObjectsOfType<Trigger>();
    D::Error(RECORD_TITLE, "Trying to publish a trigger when pending to save previous checkpoint to disk!",
             Trigger::FindTriggerById(id, triggers));
  }
  _scratchTriggerHistory.push_back({id, action});
  MarkTriggerInCheckpoints(id);
}

void LogicRecorder::PublishNode(TaskNode* node) {
  if (node != nullptr) PublishNode(node->Id());
}

void LogicRecorder::PublishNode(const std::string& id) {
  // Repeats are kept in order: a critical node published three times gives three records and is
  // replayed three times.
  if (_criticalNodeIdToName.contains(id)) _scratchNodeHistory.push_back({id});
}

// With checkpoints {T1, T2} and {T2}, T1 completes neither. T2 then completes both, so in normal
// play the increment rises by 2 and the second checkpoint's id is the one kept.
void LogicRecorder::MarkTriggerInCheckpoints(const std::string& id) {
  // One action may complete several checkpoints; the last completed in list order becomes the scratch one.
  for (Checkpoint& checkpoint : _checkpoints) {
    // A reached checkpoint is settled, so a trigger that acts again cannot count it a second time.
    if (checkpoint.hasBeenReached) continue;
    const auto it = checkpoint.triggerIds.find(id);
    if (it == checkpoint.triggerIds.end()) continue;
    it->second = true;
    checkpoint.UpdateHasBeenReached();
    if (!checkpoint.hasBeenReached) continue;
    _pendingToFlushCheckpoint = true;
    const CheckpointNode* node = checkpoint.checkpointNode.get();
    _scratchLastCheckpoint = node != nullptr ? node->Id() : std::string();
    // Checkpoints completed during a replay do not add to the player's progress.
    if (!RunFlags::FASTFORWARD) ++_checkpointIncrement;
  }
}

// Nodes matter only while a sequencer is playing. Then a critical node with a status other than
// Finish holds the flush back, not just a running one, while references that no longer resolve are
// passed over.
bool LogicRecorder::IsSafeToFlush() const {
  const SequencerService* sequencer = SequencerService::IsValid() ? SequencerService::Instance() : nullptr;
  if (sequencer == nullptr || !sequencer->isPlaying()) return true;
  for (const Ref<Node>& entry : _criticalNodes) {
    const Node* node = entry.get();
    if (node != nullptr && node->status != Node::Status::Finish) return false;
  }
  return true;
}

// Marks one checkpoint as saved but moves the whole scratch. If C1 and C2 were completed by one
// trigger, the first call marks C1, stores C2's id, flushes both histories and reports an
// increment of 2. If nothing is published in between, the next call marks C2, finds the scratch
// empty and reports 0.
void LogicRecorder::UpdateSaveData() {
  if (!IsSafeToFlush()) return;
  Checkpoint* next = nullptr;
  for (Checkpoint& checkpoint : _checkpoints)
    if (checkpoint.hasBeenReached && !checkpoint.hasBeenSaved) {
      next = &checkpoint;
      break;
    }
  if (next == nullptr) return;
  next->hasBeenSaved = true;
  _pendingToFlushCheckpoint = false;
  if (_safeLastCheckpoint != _scratchLastCheckpoint) _safeLastCheckpoint = _scratchLastCheckpoint;
  if (!_scratchTriggerHistory.empty()) FlushTriggerHistory();
  if (!_scratchNodeHistory.empty()) FlushNodeHistory();
  if (PlayerProgressService* progress = PlayerProgressService::Instance())
    progress->IncrementCurrentCheckpoint(_checkpointIncrement);
  // Reset even when there is no progress service, so the count does not carry over into a later
  // flush.
  _checkpointIncrement = 0;
}

// Appends rather than replaces, so the safe history grows from checkpoint to checkpoint in order
// of play. The scratch must be emptied here, or the next flush would store the same records twice.
void LogicRecorder::FlushTriggerHistory() {
  _safeTriggerHistory.insert(_safeTriggerHistory.end(), _scratchTriggerHistory.begin(), _scratchTriggerHistory.end());
  _scratchTriggerHistory.clear();
}

void LogicRecorder::FlushNodeHistory() {
  _safeNodeHistory.insert(_safeNodeHistory.end(), _scratchNodeHistory.begin(), _scratchNodeHistory.end());
  _scratchNodeHistory.clear();
}

// Looks only among critical triggers that still resolve, so one whose object has gone counts as
// absent. An empty set of saved entries passes.
bool LogicRecorder::CheckTriggersData(const IdToJson& idToJson) const {
  const std::vector<Trigger*> critical = criticalTriggers();
  for (const auto& [id, json] : idToJson.entries()) {
    if (Trigger::FindTriggerById(id, critical) != nullptr) continue;
    D::Error(RECORD_TITLE, "Critical trigger doesn't exist in scene but it was saved before: " + id);
    return false;
  }
  return true;
}

bool LogicRecorder::ReadTriggerRecordings(const JsonNode& triggers, std::vector<TriggerRecording>& out) {
  out.clear();
  out.reserve(triggers.Count());
  for (std::size_t i = 0; i < triggers.Count(); ++i) {
    const JsonNode record = triggers[i];
    const std::string action = record["action"].AsString();
    // The comparison is exact, case included, so "on" is refused. One bad record rejects the whole
    // list, including the good records before it.
    if (action != "On" && action != "Off") {
      D::Error(RECORD_TITLE, "Trigger record", i, "of", record["id"].AsString(), "has the action \"" + action + "\",",
               "neither On nor Off");
      out.clear();
      return false;
    }
    out.push_back({record["id"].AsString(), action == "On" ? TriggerAction::On : TriggerAction::Off});
  }
  return true;
}

// The triggers are forced without their bookmarks, because the recorded nodes are replayed
// separately afterwards. The checkpoint comes last, so its mover and character positions override
// whatever the replay left.
void LogicRecorder::Load(const std::string& checkpointId, const JsonNode& triggers, const JsonNode& nodes) {
  if (!_isEnabled) return;
  std::vector<TriggerRecording> triggerRecordings;
  // The records are checked before anything is applied, so a refused list leaves the scene as it
  // was.
  if (!ReadTriggerRecordings(triggers, triggerRecordings)) return;
  LogicPlayer::FastForwardTriggerRecordings(triggerRecordings, false);

  // Has to follow the trigger replay, which can complete checkpoints again. Marking those as saved
  // keeps UpdateSaveData from taking them for new ones. The scratch histories are not cleared, so
  // whatever the replay put there goes out with the next checkpoint reached.
  for (Checkpoint& checkpoint : _checkpoints)
    if (checkpoint.hasBeenReached) checkpoint.hasBeenSaved = true;
  _pendingToFlushCheckpoint = false;

  std::vector<NodeRecording> nodeRecordings;
  nodeRecordings.reserve(nodes.Count());
  for (std::size_t i = 0; i < nodes.Count(); ++i) nodeRecordings.push_back({nodes[i]["id"].AsString()});
  LogicPlayer::FastForwardNodeRecordings(nodeRecordings);

  // Only checkpoints kept by PopulateCheckpoints can be found. By now the triggers and nodes have
  // been replayed, so an unknown id is logged with the scene already changed.
  for (const Checkpoint& checkpoint : _checkpoints) {
    CheckpointNode* node = checkpoint.checkpointNode.get();
    if (node != nullptr && node->Id() == checkpointId) {
      node->OnExecute();
      return;
    }
  }
  D::Error(RECORD_TITLE, "Unable to find checkpoint with Id: " + checkpointId);
}

// Reads the safe histories only, so records made since the last flush do not appear in the text.
std::string LogicRecorder::BuildJson() const {
  std::string text = "{";
  text += SaveService::JsonVersionField();
  text += SaveService::JsonSceneIdentifier();
  text += "\"CheckpointData\": ";
  AppendJsonString(text, _safeLastCheckpoint);
  text += ",\n\"TriggerData\": [ ";
  for (std::size_t i = 0; i < _safeTriggerHistory.size(); ++i) {
    const TriggerRecording& recording = _safeTriggerHistory[i];
    // Load uses the id and the action, not the path. An id without a known path is written with an
    // empty one.
    const auto path = _criticalTriggerIdToName.find(recording.id);
    text += "{ ";
    AppendMember(text, "path", path != _criticalTriggerIdToName.end() ? path->second : std::string());
    AppendMember(text, "id", recording.id);
    AppendMember(text, "action", recording.action == TriggerAction::On ? "On" : "Off");
    text += " }";
    // The separator goes between records: with three of them it is written at i = 0 and i = 1, not
    // after the last. The size is unsigned, so the test adds to i instead of subtracting from the
    // size.
    if (i + 1 < _safeTriggerHistory.size()) text += ",\n";
  }
  text += "],\n\"NodeData\": [ ";
  for (std::size_t i = 0; i < _safeNodeHistory.size(); ++i) {
    const NodeRecording& recording = _safeNodeHistory[i];
    const auto path = _criticalNodeIdToName.find(recording.id);
    text += "{ ";
    AppendMember(text, "path", path != _criticalNodeIdToName.end() ? path->second : std::string());
    AppendMember(text, "id", recording.id);
    text += " }";
    if (i + 1 < _safeNodeHistory.size()) text += ",\n";
  }
  text += "],\n}";
  return text;
}

bool LogicRecorder::Save(engine::SavedFile& file) const {
  if (!HasSomethingToSave()) return false;
  const Scene* scene = SceneManager::GetActiveScene();
  if (scene == nullptr) return false;
  const std::string path = SaveService::GetSaveLocationForScene(scene->path());
  // The second callback refers to the local path, so it must not be kept beyond this call.
  return file.Save(path, [this] { return BuildJson(); }, [&path](std::string_view) {
    // The file left unread when the scene began is kept beside the new one rather than replaced unseen.
    D::Warn(RECORD_TITLE, "Keeping the resume file that could not be read at the scene's start beside", path);
    return engine::SavedFile::Fit::Partly;
  });
}

// References that no longer resolve are dropped, so the result can be shorter than the stored
// list. A caller can use the pointers without a null test, but does not own them.
std::vector<Trigger*> LogicRecorder::criticalTriggers() const {
  std::vector<Trigger*> triggers;
  triggers.reserve(_criticalTriggers.size());
  for (const Ref<Trigger>& trigger : _criticalTriggers)
    if (trigger.get() != nullptr) triggers.push_back(trigger.get());
  return triggers;
}

// A node dropped here keeps its entry in _criticalNodeIdToName, so publishing its id would still
// be recorded.
std::vector<Node*> LogicRecorder::criticalNodes() const {
  std::vector<Node*> nodes;
  nodes.reserve(_criticalNodes.size());
  for (const Ref<Node>& node : _criticalNodes)
    if (node.get() != nullptr) nodes.push_back(node.get());
  return nodes;
}

}  // namespace GameLogic
