#include "logic/nodes/ConditionalStop.h"

#include "core/logging/D.h"

namespace GameLogic {

void ConditionalStop::OnExecute() {
  Finish();
  LogicNode* logic = condition.get();
  if (logic == nullptr) {
    // Without a condition there is nothing to decide on: the branch goes on.
    D::Error("Sequencer", "ConditionalStop has no condition", gameObject());
    return;
  }
  const bool met = logic->Evaluate();
  if ((behaviour == Behaviour::Stop && met) || (behaviour == Behaviour::Continue && !met)) status = Status::Stop;
}

}  // namespace GameLogic
