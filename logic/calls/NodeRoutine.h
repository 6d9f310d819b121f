#pragma once

#include "core/Prelude.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

enum class NodeRoutineStart {
  Finished,     // the routine ended inside the call and finished the node
  Running,      // the routine runs across frames and finishes the node when it ends
  LeftRunning,  // fast-forward: still running after two steps; it goes on, and the node is the caller's to end
  NotStarted,   // the host could not run routines
};

// Runs a routine for a node on host, one step of the routine per step of a relay that waits for whatever
// the routine waits for. Outside fast-forward the relay's first step runs inside the call; while
// fast-forwarding the routine gets two steps inside the call. The relay gives up, finishing the node, once
// callee (the routine's owner) is gone, since the routine's frame refers to it.
NodeRoutineStart StartNodeRoutine(TaskNode& node, Component& host, Ref<Component> callee, Routine routine);

// The node's sequencer component when it can run routines, else the node itself.
Component& RoutineHostFor(TaskNode& node);

}  // namespace GameLogic
