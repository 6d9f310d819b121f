#pragma once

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

// A level's worth of logic over the checkpoint fixture: scripts on a sequencer of their own, triggers whose
// bookmarks play them, checkpoint chains, the player's progress on a fresh data root, and the application's
// bundle version "1.4.2" (tests/fixtures/save).
class ResumeTest : public CheckpointTest {
 protected:
  void SetUp() override {
    CheckpointTest::SetUp();
    RegisterContentTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/save");
    SaveService::needsToPlayPostTitleSequence = true;
    logic_test::g_trace.clear();
    progress = Make("Progress")->AddComponent<PlayerProgressService>();
    scriptObject = Make("Script");
    script = scriptObject->AddComponent<Sequencer>();
  }

  // A node of the level's script, its static id its label.
  template <class T>
  T* AddScriptNode(const std::string& label) {
    T* node = Make(label, scriptObject)->template AddComponent<T>();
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
      Connect(last, next);
      last = next;
    }
    return bookmark;
  }
  // A trigger whose on-bookmark plays the steps.
  Trigger* AddScriptedTrigger(const std::string& id, const std::vector<std::string>& steps) {
    Trigger* trigger = AddTrigger(id, id);
    trigger->OnAction = AddScript(id + "-on", steps);
    return trigger;
  }
  // A chain of trigger nodes ending in a checkpoint with that static id.
  CheckpointNode* AddCheckpoint(const std::string& id, const std::vector<Trigger*>& triggers,
                                TriggerAction action = TriggerAction::On) {
    std::vector<Node*> chain;
    for (Trigger* trigger : triggers) chain.push_back(AddTriggerNode(id + " needs " + trigger->Id(), trigger, action));
    auto* checkpoint = AddNode<CheckpointNode>(id);
    checkpoint->SetId(id);
    chain.push_back(checkpoint);
    Chain(chain);
    return checkpoint;
  }

  LogicRecorder& recorder() { return save->logicRecorder(); }
  std::vector<std::string> TriggerIds(const std::vector<TriggerRecording>& history) const {
    std::vector<std::string> ids;
    for (const TriggerRecording& recording : history) ids.push_back(recording.id);
    return ids;
  }
  std::vector<std::string> NodeIds(const std::vector<NodeRecording>& history) const {
    std::vector<std::string> ids;
    for (const NodeRecording& recording : history) ids.push_back(recording.id);
    return ids;
  }
  std::filesystem::path ResumeFile() const { return SaveService::GetSaveLocationForScene(scene->path()); }
  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDataRoot dataRoot;
  PlayerProgressService* progress = nullptr;
  GameObject* scriptObject = nullptr;
  Sequencer* script = nullptr;
};

}  // namespace checkpoint_test
