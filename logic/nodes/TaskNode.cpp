/*
 * Takes a task node from its start through its ticks to an end status. BeginExecute resets the
 * status and makes the first ExecuteTask call, which starts the node; later calls tick it while it
 * is Running.
 */
#include "logic/nodes/TaskNode.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "core/save/SaveService.h"

namespace GameLogic {

void TaskNode::BeginExecute() {
  // Without this reset a node that had ended in Finish or Error could not run again, as
  // ExecuteTask returns at once for both.
  status = Status::Idle;
  if (!RunFlags::FASTFORWARD && SaveService::IsValid()) SaveService::Instance()->PublishNode(this);
  ExecuteTask();
}

Node::Status TaskNode::ExecuteTask() {
  if (status == Status::Finish || status == Status::Error) return status;
  if (status == Status::Running) {
    Tick();
  } else {
    // Running is set before the start, so that a Finish or Error set inside OnExecute is not
    // overwritten.
    status = Status::Running;
    startedTime = time();
    if (RunFlags::FASTFORWARD)
      FastForwardExecute();
    else
      OnExecute();
  }
  return status;
}

void TaskNode::Finish() {
  if (status != Status::Error) status = Status::Finish;
}

void TaskNode::FastForwardExecute() {
  D::Error("Unimplemented", TypeNameOf(*this), "FastForwardExecute", gameObject());
  Finish();
}

float TaskNode::elapsedTime() const { return status == Status::Running ? time() - startedTime : 0.0f; }

float TaskNode::time() { return Time::time(); }

TaskNode* TaskNode::FindNodeById(const std::string& id, std::span<TaskNode* const> nodes) {
  for (TaskNode* node : nodes)
    if (node != nullptr && node->Id() == id) return node;
  return nullptr;
}

}  // namespace GameLogic
