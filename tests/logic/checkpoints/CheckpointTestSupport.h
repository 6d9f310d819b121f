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
#include "movers/support/MoverFixture.h"

namespace checkpoint_test {

using namespace GameLogic;

// Navigation, movers and chunks (MoverFixture), the sequencer service, one checkpoint graph built in code and
// the save service that records it.
class CheckpointTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    sequencerService = Make("Services")->AddComponent<SequencerService>();  // the checkpoint graph is its own sequencer
    graphObject = Make("Checkpoints");
    graph = graphObject->AddComponent<CheckpointSequencer>();
    // Wired to the graph before it wakes, as a scene file would have it; it reads the graph when it starts.
    GameObject* saveObject = Make("Save");
    saveObject->SetActive(false);
    save = saveObject->AddComponent<SaveService>();
    save->checkpointSequencer = graph;
    saveObject->SetActive(true);
  }
  template <class T>
  T* AddNode(const std::string& label) {
    T* node = Make(label, graphObject)->template AddComponent<T>();
    node->name = label;
    node->sequencer = graph;
    graph->nodes.emplace_back(node);
    return node;
  }
  TriggerNode* AddTriggerNode(const std::string& label, Trigger* trigger,
                              TriggerAction action = TriggerAction::On) {
    auto* node = AddNode<TriggerNode>(label);
    node->trigger = trigger;
    node->triggerAction = action;
    return node;
  }
  Trigger* AddTrigger(const std::string& name, const std::string& id) {
    auto* trigger = Make(name)->AddComponent<Trigger>();
    trigger->SetId(id);
    return trigger;
  }

  // Joins the nodes one below the other, in order.
  static void Chain(const std::vector<Node*>& nodes) {
    for (std::size_t i = 1; i < nodes.size(); ++i) Connect(nodes[i - 1], nodes[i]);
  }

  Mover* Turner(const std::string& name = "Turner") {
    return MakeMover(name, Vector3::zero, [](Mover& m) {
      m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.rotationAxis = {0, 1, 0};
    });
  }
  Mover* Slider(const std::string& name = "Slider") {
    return MakeMover(name, Vector3::zero, [](Mover& m) { m.limits.translateAxis = {0, 0, 1}; });
  }

  SequencerService* sequencerService = nullptr;
  SaveService* save = nullptr;
  GameObject* graphObject = nullptr;
  CheckpointSequencer* graph = nullptr;
};

}  // namespace checkpoint_test
