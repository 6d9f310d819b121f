/*
 * Switches the target through SetActive and finishes in the same call; without a target it logs,
 * sets the Error status and returns before Finish.
 */
#include "logic/nodes/general/ObjectActivator.h"

#include "core/logging/D.h"
#include "engine/core/ToText.h"

namespace GameLogic {

void ObjectActivator::OnExecute() {
  GameObject* object = target.get();
  if (object == nullptr) {
    D::Error("Sequencer", "ObjectActivator has no target", gameObject());
    status = Status::Error;
    return;
  }
  object->SetActive(action == Action::Activate);
  Finish();
}

std::string ObjectActivator::info() const {
  const GameObject* object = target.get();
  return ToText(action) + " " + (object != nullptr ? object->name : std::string(kNullText));
}

}  // namespace GameLogic
