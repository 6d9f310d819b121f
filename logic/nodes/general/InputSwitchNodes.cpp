/*
 * Three nodes of one shape, each switching a different input service. Each fetches its service,
 * stops in Error if there is none, and otherwise applies its enable flag and finishes at once. The
 * flag starts out false, so a node left at its defaults switches input off.
 */
#include "logic/nodes/general/InputSwitchNodes.h"

#include "frontend/ui/UIService.h"
#include "movers/input/InputService.h"
#include "world/input/NavInput.h"

namespace GameLogic {

void UIInputNode::OnExecute() {
  UIService* ui = UIService::Instance();
  if (ui == nullptr) {
    D::Error("Sequencer", "UIInputNode: the scene has no UIService", gameObject());
    status = Status::Error;
    return;
  }
  // The flag speaks of the input, not of the blocker: true asks for input to be let through.
  if (enable)
    ui->EnableInput();
  else
    ui->DisableInput();
  Finish();
}

void TouchInputNode::OnExecute() {
  InputService* input = InputService::Instance();  // logs when the scene has none
  // No message here, because the lookup has already logged one.
  if (input == nullptr) {
    status = Status::Error;
    return;
  }
  if (enable)
    input->Enable();
  else
    input->Disable();
  Finish();
}

void NavInputNode::OnExecute() {
  NavInput* nav = NavInput::Instance();
  if (nav == nullptr) {
    D::Error("Sequencer", "NavInputNode: the scene has no NavInput", gameObject());
    status = Status::Error;
    return;
  }
  if (enable)
    nav->EnableNavInput();
  else
    nav->DisableNavInput();
  Finish();
}

}  // namespace GameLogic
