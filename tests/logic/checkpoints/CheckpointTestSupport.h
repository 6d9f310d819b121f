#pragma once

#include <string>
#include <vector>

#include "core/RunFlags.h"
#include "core/save/SaveService.h"
#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/CheckpointSequencer.h"
#include "logic/checkpoints/TriggerNode.h"
#include "logic/nodes/Socket.h"
#include "logic/SequencerService.h"
#include "logic/triggers/Trigger.h"
#include "movers/support/MoverFixture.h"

namespace checkpoint_test {

using namespace GameLogic;

// On a world with movers (MoverFixture's): navigation, the sequencer service, one checkpoint graph built in
// code and the save service that records it. The checkpoint fixtures each own one.
struct CheckpointLevel {
  explicit CheckpointLevel(TestWorld& world) : world(world) {}

  void Build() {
    world.AddNav();
    sequencerService = world.Make("Services")->AddComponent<SequencerService>();  // the checkpoint graph is its own sequencer
    graphObject = world.Make("Checkpoints");
    graph = graphObject->AddComponent<CheckpointSequencer>();
    // Wired to the graph before it wakes, as a scene file would have it; it reads the graph when it starts.
    GameObject* saveObject = world.Make("Save");
    saveObject->SetActive(false);
    save = saveObject->AddComponent<SaveService>();
    save->checkpointSequencer = graph;
    saveObject->SetActive(true);
  }
  template <class T>
  T* AddNode(const std::string& label) {
    T* node = world.Make(label, graphObject)->template AddComponent<T>();
    node->name = label;
    node->sequencer = graph;
    graph->nodes.emplace_back(node);
    return node;
  }
  TriggerNode* AddTriggerNode(const std::string& label, Trigger* trigger, TriggerAction action = TriggerAction::On) {
    auto* node = AddNode<TriggerNode>(label);
    node->trigger = trigger;
    node->triggerAction = action;
    return node;
  }
  Trigger* AddTrigger(const std::string& name, const std::string& id) {
    auto* trigger = world.Make(name)->AddComponent<Trigger>();
    trigger->SetId(id);
    return trigger;
  }

  // Joins the nodes one below the other, in order.
  static void Chain(const std::vector<Node*>& nodes) {
    for (std::size_t i = 1; i < nodes.size(); ++i) TestWorld::Connect(nodes[i - 1], nodes[i]);
  }

  Mover* Turner(const std::string& name = "Turner") {
    return world.MakeMover(name, Vector3::zero, [](Mover& m) {
      m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.rotationAxis = {0, 1, 0};
    });
  }
  Mover* Slider(const std::string& name = "Slider") {
    return world.MakeMover(name, Vector3::zero, [](Mover& m) { m.limits.translateAxis = {0, 0, 1}; });
  }

  TestWorld& world;
  SequencerService* sequencerService = nullptr;
  SaveService* save = nullptr;
  GameObject* graphObject = nullptr;
  CheckpointSequencer* graph = nullptr;
};

// The checkpoint level alone, its names read unqualified.
class CheckpointTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    checkpoints.Build();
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

  CheckpointLevel checkpoints{world};
  SequencerService*& sequencerService = checkpoints.sequencerService;
  SaveService*& save = checkpoints.save;
  GameObject*& graphObject = checkpoints.graphObject;
  CheckpointSequencer*& graph = checkpoints.graph;
};

}  // namespace checkpoint_test
