/*
 * Drives a routine on behalf of a node by wrapping it in a relay coroutine that the host runs.
 * After each step the relay reads what the inner routine waits for and waits for the same thing
 * itself, which lets it check between steps that the callee still exists. While fast-forwarding,
 * two steps are taken directly, and only a routine that outlasts them gets a relay, one without a
 * node.
 */
#include "logic/calls/NodeRoutine.h"

#include <memory>

#include "core/RunFlags.h"
#include "logic/nodes/Sequencer.h"

namespace GameLogic {

namespace {

// Steps inner once per step of its own and passes its wait on. With waitFirst the inner routine has already
// been stepped and the relay starts by waiting. node (none for a routine left running) is finished at the end.
Routine Relay(Ref<TaskNode> node, Ref<Component> callee, bool hasCallee, std::shared_ptr<Routine> inner,
              bool waitFirst) {
  bool step = !waitFirst;
  while (true) {
    // Checked before every step, since MoveNext would resume a frame that refers to the callee.
    if (hasCallee && callee.get() == nullptr) break;
    if (step && !inner->MoveNext()) break;
    step = true;
    const RoutineWait wait = inner->CurrentWait();
    switch (wait.kind) {
      case WaitKind::NextFrame: co_await NextFrame{}; break;
      // resumeAt is a point in time, while the awaiter takes a duration: resumeAt 12.5 at time
      // 12.0 waits 0.5 seconds.
      case WaitKind::Seconds: co_await WaitForSeconds{wait.resumeAt - Time::time()}; break;
      case WaitKind::RealtimeSeconds:
        co_await WaitForSecondsRealtime{wait.resumeAt - Time::realtimeSinceStartup()};
        break;
      case WaitKind::Until: {
        WaitUntil until{wait.predicate};
        co_await std::move(until);
        break;
      }
      case WaitKind::While: {
        WaitWhile whileTrue{wait.predicate};
        co_await std::move(whileTrue);
        break;
      }
      case WaitKind::EndOfFrame: co_await WaitForEndOfFrame{}; break;
      case WaitKind::FixedStep: co_await WaitForFixedUpdate{}; break;
      // Nothing to wait for here, so the loop takes the next step at once.
      case WaitKind::None:
      case WaitKind::Nested: break;
    }
  }
  // The relay lets go of the routine before Finish runs whatever follows the node.
  inner.reset();
  if (TaskNode* owner = node.get()) owner->Finish();
}

bool CanRunRoutines(const Component* component) {
  return component != nullptr && component->IsAlive() && component->gameObject()->activeInHierarchy();
}

}  // namespace

Component& RoutineHostFor(TaskNode& node) {
  Sequencer* sequencer = node.sequencer.get();
  if (CanRunRoutines(sequencer)) return *sequencer;
  return node;
}

NodeRoutineStart StartNodeRoutine(TaskNode& node, Component& host, Ref<Component> callee, Routine routine) {
  // Recorded now so that the relay can tell a call without a callee from one whose callee has
  // since gone.
  const bool hasCallee = callee.get() != nullptr;
  auto inner = std::make_shared<Routine>(std::move(routine));
  if (!CanRunRoutines(&host)) return NodeRoutineStart::NotStarted;
  if (!RunFlags::FASTFORWARD) {
    host.StartRoutine(Relay(&node, callee, hasCallee, inner, false));
    return node.hasFinished() ? NodeRoutineStart::Finished : NodeRoutineStart::Running;
  }
  // The wait reached by the first step is skipped: a routine with a single wait reaches it in the
  // first step and ends in the second.
  if (!inner->MoveNext() || !inner->MoveNext()) {
    node.Finish();
    return NodeRoutineStart::Finished;
  }
  // No node is passed, because the caller ends it without waiting for this relay.
  host.StartRoutine(Relay(nullptr, callee, hasCallee, inner, true));
  return NodeRoutineStart::LeftRunning;
}

}  // namespace GameLogic
