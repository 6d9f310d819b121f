/*
 * Hides the menu through the scene's controller and finishes at once; without a controller the
 * node logs, stops in Error and does not reach Finish.
 */
#include "logic/nodes/flow/HidePauseMenuNode.h"

#include "core/logging/D.h"
#include "frontend/menus/PauseMenuController.h"

namespace GameLogic {

void HidePauseMenuNode::OnExecute() {
  PauseMenuController* menu = PauseMenuController::Instance();
  if (menu == nullptr) {
    D::Error("Sequencer", "HidePauseMenuNode: the scene has no pause menu", gameObject());
    status = Status::Error;
    return;
  }
  menu->HideEntirePauseMenu();
  Finish();
}

}  // namespace GameLogic
