/*
 * Writes the interactable flag to a canvas group and finishes in the same call; without a group it
 * logs, sets the Error status and returns before Finish, while info() still shows the flag.
 */
#include "logic/nodes/general/SetCanvasGroupInteractable.h"

#include "core/logging/D.h"
#include "engine/core/ToText.h"

namespace GameLogic {

void SetCanvasGroupInteractable::OnExecute() {
  UICanvasGroup* group = canvasGroup.get();
  if (group == nullptr) {
    D::Error("Sequencer", "SetCanvasGroupInteractable has no canvas group", gameObject());
    status = Status::Error;
    return;
  }
  group->interactable = interactable;
  Finish();
}

std::string SetCanvasGroupInteractable::info() const {
  const UICanvasGroup* group = canvasGroup.get();
  if (group == nullptr) return "Canvas Group: " + ToText(interactable);
  return group->GetName() + " canvas group: " + ToText(interactable);
}

}  // namespace GameLogic
