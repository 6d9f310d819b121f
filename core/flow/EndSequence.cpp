/*
 * Plays the end card as a state machine that Update advances. Each timed state either waits for
 * Elapsed or turns Fraction into an alpha or colour, and then hands over through SetSequenceState.
 * WaitForUserInput has no timer and is left through OnContinuePressed. The last fade stops the
 * sequence and asks GameFlowService to end the scene.
 */
#include "core/flow/EndSequence.h"

#include "core/flow/GameFlowService.h"
#include "frontend/menus/PauseMenuController.h"
#include "frontend/ui/UIService.h"
#include "logic/SequencerService.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"

// State changes go through here because the start mark must move with the state; otherwise a new
// state would be timed from the start of the one before.
void EndSequence::SetSequenceState(SequenceState state) {
  _currentState = state;
  MarkStateStart();
}

void EndSequence::Start() {
  LevelSequence::Start();
  SetSequenceState(SequenceState::MenuFadeOut);
  EnableUIInput();
  UIService* ui = UIService::Instance();
  _endGroup = ui != nullptr ? ui->endGroup.get() : nullptr;
  _buttonGroup = ui != nullptr ? ui->endButtonGroup.get() : nullptr;
  SetActive(_endGroup, false);
  SetActive(_buttonGroup, false);
  // Switched off at once although the image is still fading, so the menu cannot be opened during
  // the fade. The quit dialog below is treated the same way.
  if (UIButton* button = _menuButton.get()) button->interactable = false;
  if (Transform* pause = _pauseMenu.get()) pause->gameObject()->SetActive(false);
  PauseMenuController* menu = PauseMenuController::Instance();
  if (menu != nullptr && menu->quitDialogCanvasGroup != nullptr) menu->quitDialogCanvasGroup->interactable = false;
}

void EndSequence::Update() {
  if (_currentState == SequenceState::Stopped) return;
  LevelSequence::Update();
  PauseMenuController* menu = PauseMenuController::Instance();
  switch (_currentState) {
    case SequenceState::Stopped:
      return;
    case SequenceState::MenuFadeOut: {
      // Counts down from opaque: a fraction of 0.25 gives alpha 0.75. The alpha is set before the
      // Elapsed test, so the frame that ends the state is drawn up to date as well.
      const float alpha = 1.0f - Fraction(menuFadeOutDuration);
      SetAlpha(_menuButtonImage, alpha);
      if (menu != nullptr) SetAlpha(menu->quitDialogCanvasGroup, alpha);
      if (!Elapsed(menuFadeOutDuration)) return;
      SetActive(_menuButtonImage, false);
      if (menu != nullptr && menu->quitGamePanel != nullptr) menu->quitGamePanel->gameObject()->SetActive(false);
      SetSequenceState(SequenceState::WaitToTitleFadeIn);
      return;
    }
    case SequenceState::WaitToTitleFadeIn:
      if (!Elapsed(waitToTitleFadeInDuration)) return;
      SetActive(_endGroup, true);
      // Set together with the activation, so the card does not show at an old alpha before
      // TitleFadeIn first runs. The button group gets the same treatment later.
      SetAlpha(_endGroup, 0.0f);
      SetSequenceState(SequenceState::TitleFadeIn);
      return;
    case SequenceState::TitleFadeIn:
      SetAlpha(_endGroup, Fraction(titleFadeInDuration));
      if (Elapsed(titleFadeInDuration)) SetSequenceState(SequenceState::WaitToButtonFadeIn);
      return;
    case SequenceState::WaitToButtonFadeIn:
      if (!Elapsed(waitToButtonFadeInDuration)) return;
      SetActive(_buttonGroup, true);
      SetAlpha(_buttonGroup, 0.0f);
      SetSequenceState(SequenceState::ButtonFadeIn);
      PostOnSceneSound(UI_CONTINUE_BUTTON_APPEARS);
      return;
    case SequenceState::ButtonFadeIn:
      SetAlpha(_buttonGroup, Fraction(buttonFadeInDuration));
      if (!Elapsed(buttonFadeInDuration)) return;
      EnableUIInput();
      SetSequenceState(SequenceState::WaitForUserInput);
      return;
    case SequenceState::WaitForUserInput:
      return;
    case SequenceState::ButtonFadeOut:
      SetAlpha(_buttonGroup, 1.0f - Fraction(buttonFadeOutDuration));
      if (!Elapsed(buttonFadeOutDuration)) return;
      SetActive(_buttonGroup, false);
      SetSequenceState(SequenceState::WaitToTitleFadeOut);
      return;
    case SequenceState::WaitToTitleFadeOut:
      if (!Elapsed(waitToTitleFadeOutDuration)) return;
      SetActive(_fadeImage, true);
      if (UIImage* fade = _fadeImage.get()) fade->color = Color::clear;
      SetSequenceState(SequenceState::TitleFadeOut);
      return;
    case SequenceState::TitleFadeOut: {
      // The target colour with zero alpha, so the blend changes opacity and leaves the hue alone.
      // With the default black, the fade runs from (0,0,0,0) to (0,0,0,255).
      Color32 clear = titleFadeOutColor;
      clear.a = 0;
      if (UIImage* fade = _fadeImage.get())
        fade->color = static_cast<Color>(Color32::Lerp(clear, titleFadeOutColor, Fraction(titleFadeOutDuration)));
      if (!Elapsed(titleFadeOutDuration)) return;
      // Stopped comes before the scene is ended, so later updates return at the top and
      // EndCurrentScene is not called again from here.
      SetSequenceState(SequenceState::Stopped);
      if (GameFlowService* flow = GameFlowService::Instance()) flow->EndCurrentScene();
      return;
    }
  }
}

void EndSequence::OnContinuePressed() {
  if (_currentState != SequenceState::WaitForUserInput) return;
  DisableUIInput();
  // Leaving WaitForUserInput straight away makes a second press fail the test above, so the
  // bookmark and the sound play once.
  SetSequenceState(SequenceState::ButtonFadeOut);
  if (postButtonPressBookmark != nullptr)
    if (auto* sequencer = GameLogic::SequencerService::Instance()) sequencer->PlayFromBookmark(postButtonPressBookmark);
  PostOnSceneSound(UI_CONTINUE_BUTTON_PRESS);
}
