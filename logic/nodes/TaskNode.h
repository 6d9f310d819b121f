#pragma once

#include <span>

#include "logic/nodes/Node.h"

namespace GameLogic {

// Base of every executable node. Node kinds start their work in OnExecute (or FastForwardExecute while
// fast-forwarding, which must leave the node finished), are ticked while Running, and call Finish.
class TaskNode : public Node {
 public:
  float startedTime = 0.0f;
  bool isolated = false;  // while set, the sequencer does not start this node's children

  // The sequencer's one way to start a node: Idle, reported to the save service unless fast-forwarding,
  // then ExecuteTask.
  void BeginExecute();
  // Finish or Error: nothing; Running: Tick; otherwise starts the node. Gives the status afterwards.
  virtual Status ExecuteTask();
  virtual void OnExecute() {}
  // Finish, unless the node is in Error.
  virtual void Finish();
  virtual void OnStop() {}
  virtual void Tick() {}
  // Every node kind supplies this; the base logs "Unimplemented" and finishes so replays never hang.
  virtual void FastForwardExecute();

  bool hasFinishedTask() const { return hasFinished(); }
  float elapsedTime() const;
  static float time();
  static TaskNode* FindNodeById(const std::string& id, std::span<TaskNode* const> nodes);
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(TaskNode, (), (isolated))
}  // namespace GameLogic
