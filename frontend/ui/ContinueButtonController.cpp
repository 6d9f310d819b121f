/*
 * Passes continue presses on to the game flow and the sequencer. The flow service is looked up
 * once in Start, while the sequencer is looked up at each bookmark; where either is absent, its
 * step is skipped.
 */
#include "frontend/ui/ContinueButtonController.h"

#include "core/flow/GameFlowService.h"
#include "logic/SequencerService.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

void Play(GameLogic::Bookmark* bookmark) {
  if (bookmark == nullptr) return;
  if (GameLogic::SequencerService* sequencer = GameLogic::SequencerService::Instance())
    sequencer->PlayFromBookmark(bookmark);
}

}  // namespace

void ContinueButtonController::Start() { _gameFlowService = GameFlowService::Instance(); }

void ContinueButtonController::OnContinueButton(const std::string& audioEvent) {
  if (!audioEvent.empty()) AudioEventManager::PostEvent(audioEvent, gameObject());
  // The flow hears of the press before any bookmark starts, and empty bookmark entries are passed
  // over.
  if (GameFlowService* flow = _gameFlowService.get()) flow->OnContinuePressed();
  for (const Ref<GameLogic::Bookmark>& bookmark : onContinueButtonBookmark) Play(bookmark.get());
}

void DemoEndController::OnContinueButton() { Play(bookmark.get()); }
