/*
 * Closes the pause menu by blocking its input, resetting its audio state and playing a bookmark
 * through the sequencer.
 */
#include "frontend/menus/PauseMenuController.h"

#include "logic/SequencerService.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"

void PauseMenuController::HideEntirePauseMenu() {
  // Input is cut before the bookmark is looked up, so the menu stops responding even when there is
  // no script to play.
  if (UICanvasGroup* group = mainCanvasGroup.get())
    group->interactable = false;
  else
    D::Error("UI", "PauseMenuController has no mainCanvasGroup", this);
  SceneAudio::ResetPauseMenuAudioState();
  GameLogic::Bookmark* bookmark = hideEntirePauseMenuBookmark.get();
  if (bookmark == nullptr) {
    D::Error("UI", "PauseMenuController has no hideEntirePauseMenuBookmark", this);
    return;
  }
  if (auto* sequencer = GameLogic::SequencerService::Instance()) sequencer->PlayFromBookmark(bookmark);
}

void PauseMenuController::HidePauseMenuAudio() { AudioEventManager::PostEvent("ui_pause_menu_back"); }
