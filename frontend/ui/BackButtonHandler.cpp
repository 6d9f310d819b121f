/*
 * Polls the Escape key each frame and fires the button's click event; with no UIService, nothing
 * blocks the key.
 */
#include "frontend/ui/BackButtonHandler.h"

#include "engine/input/Input.h"
#include "frontend/ui/UIService.h"

void BackButtonHandler::Update() {
  UIButton* button = buttonToInvoke.get();
  if (button == nullptr) return;
  if (const UIService* ui = UIService::Instance(); ui != nullptr && ui->isInputBlocked()) return;
  if (Input::GetKeyDown(KeyCode::Escape)) button->onClick.Invoke();
}
