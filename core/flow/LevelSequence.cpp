/*
 * Shared groundwork for timed cards: it clocks the current state, collects the interface pieces
 * and wraps calls that may find no interface. A derived card runs Start first, marks each new
 * state, and runs Update before asking for Fraction or Elapsed, because both read the time Update
 * last stored.
 */
#include "core/flow/LevelSequence.h"

#include "frontend/menus/PauseMenuController.h"
#include "frontend/ui/UIService.h"
#include "movers/input/InputService.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"

void LevelSequence::Start() {
  MarkStateStart();
  UIService* ui = UIService::Instance();
  PauseMenuController* pause = PauseMenuController::Instance();
  // A missing service is logged but does not stop the sequence: the pieces stay null, and the
  // null-checking helpers below skip them.
  if (ui == nullptr) D::Error("GameFlow", "A level sequence started in a scene without a UIService");
  _fadeImage = ui != nullptr ? ui->fadeImage.get() : nullptr;
  SetActive(_fadeImage, true);
  _menuButtonImage = pause != nullptr ? pause->menuButtonImage.get() : nullptr;
  _menuButton = pause != nullptr ? pause->menuButton.get() : nullptr;
  _pauseMenu = pause != nullptr ? pause->pausePanel.get() : nullptr;
  if (InputService::IsValid()) InputService::Instance()->Disable();
  DisableUIInput();
}

void LevelSequence::Update() { _elapsedStateTime = Time::time() - _sequenceStateStartTime; }

void LevelSequence::MarkStateStart() {
  _sequenceStateStartTime = Time::time();
  _elapsedStateTime = 0.0f;
}

float LevelSequence::Fraction(float duration) const {
  // A zero or negative duration counts as finished, which also avoids dividing by zero. 0.25 s
  // into a 0.5 s state gives 0.5, and overshoot is clamped to 1.
  return duration > 0.0f ? Mathf::Clamp01(_elapsedStateTime / duration) : 1.0f;
}

void LevelSequence::SetActive(Component* component, bool active) {
  if (component != nullptr) component->gameObject()->SetActive(active);
}

void LevelSequence::SetAlpha(UICanvasGroup* group, float alpha) {
  if (group != nullptr) group->alpha = alpha;
}

void LevelSequence::SetAlpha(UIImage* image, float alpha) {
  if (image != nullptr) image->color.a = alpha;
}

void LevelSequence::EnableUIInput() {
  if (UIService* ui = UIService::Instance()) ui->EnableInput();
}

void LevelSequence::DisableUIInput() {
  if (UIService* ui = UIService::Instance()) ui->DisableInput();
}

void LevelSequence::PostOnSceneSound(const char* event) {
  if (SceneAudio::IsValid()) AudioEventManager::PostEvent(event);
}
