#include "logic/checkpoints/TriggerNode.h"

namespace GameLogic {

Trigger* TriggerNode::ResolvedTrigger() const {
  if (Trigger* named = trigger.get()) return named;
  GameObject* legacy = targetObject.get();
  return legacy != nullptr ? legacy->GetComponent<Trigger>() : nullptr;
}

void TriggerNode::UpdateLegacyObjectReference() {
  GameObject* legacy = targetObject.get();
  if (legacy == nullptr) return;
  trigger = legacy->GetComponent<Trigger>();
  targetObject = nullptr;
}

// Read-only, so a label asked before the node starts resolves the legacy reference without moving it.
std::string TriggerNode::info() const {
  const Trigger* named = ResolvedTrigger();
  return named != nullptr ? named->gameObject()->name : "TriggerNode";
}

}  // namespace GameLogic
