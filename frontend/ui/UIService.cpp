#include "frontend/ui/UIService.h"

#include "logic/SequencerService.h"

void UIService::EnableInput() {
  if (GameObject* blocker = inputBlockerCanvas.get()) blocker->SetActive(false);
}

void UIService::DisableInput() {
  if (GameObject* blocker = inputBlockerCanvas.get()) blocker->SetActive(true);
}

bool UIService::isInputBlocked() const {
  const GameObject* blocker = inputBlockerCanvas.get();
  return blocker != nullptr && blocker->activeSelf();
}

void UIService::ShowOfflineUI() { Play(showOffline, "showOffline"); }

void UIService::ShowMultiAccountUI() { Play(showMultiAccount, "showMultiAccount"); }

void UIService::Play(GameLogic::Bookmark* bookmark, const char* what) {
  if (bookmark == nullptr) {
    D::Error("UI", "No bookmark set for", what, this);
    return;
  }
  if (auto* sequencer = GameLogic::SequencerService::Instance()) sequencer->PlayFromBookmark(bookmark);
}
