#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "core/progress/PlayerProgressService.h"
#include "core/save/SaveService.h"
#include "core/startup/BuildInfo.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "logic/checkpoints/CheckpointTestSupport.h"
#include "logic/GraphBuilder.h"
#include "logic/triggers/Trigger.h"
#include "support/TempDataRoot.h"

namespace checkpoint_test {

// Records its name, and " (fast)" when it ran in fast-forward.
class ScriptProbe : public TaskNode {
 public:
  void OnExecute() override {
    logic_test::g_trace.push_back(name + (RunFlags::FASTFORWARD ? " (fast)" : ""));
    Finish();
  }
  void FastForwardExecute() override { OnExecute(); }
};

// A level's worth of logic over a checkpoint level: scripts on a sequencer of their own, triggers whose
// bookmarks play them, checkpoint chains, the player's progress on a fresh data root, and the application's
// bundle version "1.4.2" (tests/fixtures/save).
struct ResumeLevel {
  explicit ResumeLevel(CheckpointLevel& checkpoints) : world(checkpoints.world), checkpoints(checkpoints) {}

  void Build() {
    checkpoints.Build();
    RegisterContentTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/save");
    SaveService::needsToPlayPostTitleSequence = true;
    logic_test::g_trace.clear();
    progress = world.Make("Progress")->AddComponent<PlayerProgressService>();
    scriptObject = world.Make("Script");
    script = scriptObject->AddComponent<Sequencer>();
  }

  // A node of the level's script, its static id its label.
  template <class T>
  T* AddScriptNode(const std::string& label) {
    T* node = world.Make(label, scriptObject)->template AddComponent<T>();
    node->name = label;
    node->SetId(label);
    node->sequencer = script;
    script->nodes.emplace_back(node);
    return node;
  }
  // A bookmark followed by one probe per step, in a chain.
  Bookmark* AddScript(const std::string& label, const std::vector<std::string>& steps) {
    auto* bookmark = AddScriptNode<Bookmark>(label);
    Node* last = bookmark;
    for (const std::string& step : steps) {
      Node* next = AddScriptNode<ScriptProbe>(step);
      TestWorld::Connect(last, next);
      last = next;
    }
    return bookmark;
  }
  // A trigger whose on-bookmark plays the steps.
  Trigger* AddScriptedTrigger(const std::string& id, const std::vector<std::string>& steps) {
    Trigger* trigger = checkpoints.AddTrigger(id, id);
    trigger->OnAction = AddScript(id + "-on", steps);
    return trigger;
  }
  // A chain of trigger nodes ending in a checkpoint with that static id.
  CheckpointNode* AddCheckpoint(const std::string& id, const std::vector<Trigger*>& triggers,
                                TriggerAction action = TriggerAction::On) {
    std::vector<Node*> chain;
    for (Trigger* trigger : triggers)
      chain.push_back(checkpoints.AddTriggerNode(id + " needs " + trigger->Id(), trigger, action));
    auto* checkpoint = checkpoints.AddNode<CheckpointNode>(id);
    checkpoint->SetId(id);
    chain.push_back(checkpoint);
    CheckpointLevel::Chain(chain);
    return checkpoint;
  }

  LogicRecorder& recorder() { return checkpoints.save->logicRecorder(); }
  static std::vector<std::string> TriggerIds(const std::vector<TriggerRecording>& history) {
    std::vector<std::string> ids;
    for (const TriggerRecording& recording : history) ids.push_back(recording.id);
    return ids;
  }
  static std::vector<std::string> NodeIds(const std::vector<NodeRecording>& history) {
    std::vector<std::string> ids;
    for (const NodeRecording& recording : history) ids.push_back(recording.id);
    return ids;
  }
  std::filesystem::path ResumeFile() const { return SaveService::GetSaveLocationForScene(world.scene->path()); }
  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TestWorld& world;
  CheckpointLevel& checkpoints;
  TempDataRoot dataRoot;
  PlayerProgressService* progress = nullptr;
  GameObject* scriptObject = nullptr;
  Sequencer* script = nullptr;
};

// The resume level alone, its names and the checkpoint level's read unqualified.
class ResumeTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    resume.Build();
  }

  template <class T>
  T* AddNode(const std::string& label) {
    return checkpoints.AddNode<T>(label);
  }
  TriggerNode* AddTriggerNode(const std::string& label, Trigger* trigger, TriggerAction action = TriggerAction::On) {
    return checkpoints.AddTriggerNode(label, trigger, action);
  }
  Trigger* AddTrigger(const std::string& name, const std::string& id) { return checkpoints.AddTrigger(name, id); }
  static void Chain(const std::vector<Node*>& nodes) { CheckpointLevel::Chain(nodes); }
  Mover* Turner(const std::string& name = "Turner") { return checkpoints.Turner(name); }
  Mover* Slider(const std::string& name = "Slider") { return checkpoints.Slider(name); }

  template <class T>
  T* AddScriptNode(const std::string& label) {
    return resume.AddScriptNode<T>(label);
  }
  Bookmark* AddScript(const std::string& label, const std::vector<std::string>& steps) {
    return resume.AddScript(label, steps);
  }
  Trigger* AddScriptedTrigger(const std::string& id, const std::vector<std::string>& steps) {
    return resume.AddScriptedTrigger(id, steps);
  }
  CheckpointNode* AddCheckpoint(const std::string& id, const std::vector<Trigger*>& triggers,
                                TriggerAction action = TriggerAction::On) {
    return resume.AddCheckpoint(id, triggers, action);
  }
  LogicRecorder& recorder() { return resume.recorder(); }
  static std::vector<std::string> TriggerIds(const std::vector<TriggerRecording>& history) {
    return ResumeLevel::TriggerIds(history);
  }
  static std::vector<std::string> NodeIds(const std::vector<NodeRecording>& history) {
    return ResumeLevel::NodeIds(history);
  }
  std::filesystem::path ResumeFile() const { return resume.ResumeFile(); }
  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) { return ResumeLevel::FilesIn(folder); }

  CheckpointLevel checkpoints{world};
  ResumeLevel resume{checkpoints};
  SequencerService*& sequencerService = checkpoints.sequencerService;
  SaveService*& save = checkpoints.save;
  GameObject*& graphObject = checkpoints.graphObject;
  CheckpointSequencer*& graph = checkpoints.graph;
  TempDataRoot& dataRoot = resume.dataRoot;
  PlayerProgressService*& progress = resume.progress;
  GameObject*& scriptObject = resume.scriptObject;
  Sequencer*& script = resume.script;
};

}  // namespace checkpoint_test
