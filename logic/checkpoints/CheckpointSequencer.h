#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "logic/nodes/Sequencer.h"

namespace GameLogic {

// The scene's checkpoint graph: chains of TriggerNodes, each ending in a CheckpointNode. It is read by the
// logic recorder, not played; a developer can replay its chain up to `runToNode` from the scene.
class CheckpointSequencer : public Sequencer {
 public:
  enum class State { Running = 0, Idle = 1 };

  Ref<Node> runToNode;  // where PlayEditorCheckpoints stops
  State _state = State::Idle;

  State state() const { return _state; }

  // Forces the chain's triggers with their bookmarks in fast-forward, then runs the chain's last checkpoint.
  void PlayEditorCheckpoints();
  // The chain from the root of the graph down to `node`, root first.
  static std::vector<Node*> BuildSequence(Node* node);

  void PlayToHere(Node* node) { (void)node; }
  void ClearDataForPlayback() {}
  void PrepareDataForPlayback(Node* node) { (void)node; }
  void PlayDevStringCheckpoint() {}
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(CheckpointSequencer::State, Running, Idle)
BOOST_DESCRIBE_STRUCT(CheckpointSequencer, (), (runToNode, _state))
}  // namespace GameLogic
