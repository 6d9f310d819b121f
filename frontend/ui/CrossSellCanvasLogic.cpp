/*
 * Swaps the level select for the cross-sell panel and back. Each direction is a coroutine that
 * blocks input, makes the arriving groups active but transparent, fades the old ones out in the
 * first half and the new ones in during the second, then deactivates what has left and gives input
 * back. The group helpers accept null, so a group that is not set is simply left out.
 */
#include "frontend/ui/CrossSellCanvasLogic.h"

#include "core/RunFlags.h"
#include "frontend/ui/UIService.h"
#include "movers/input/InputService.h"
#include "presentation/audio/AudioEventManager.h"

void CrossSellCanvasLogic::FadeInMenu(bool playAudio) {
  if (RunFlags::FASTFORWARD) return;
  if (playAudio) AudioEventManager::PostEvent(EVENT_MENU_ENTER);
  StartRoutine(FadeIntoMenu());
}

// Unlike FadeInMenu this also runs while fast-forwarding, and the exit sound is posted by the
// routine itself.
void CrossSellCanvasLogic::FadeOutMenu() { StartRoutine(FadeOutOfMenu()); }

void CrossSellCanvasLogic::SetCanvasGroupInteractable(UICanvasGroup* group, bool state) {
  if (group != nullptr) group->interactable = state;
}

void CrossSellCanvasLogic::SetCanvasGroupAlpha(UICanvasGroup* group, float alpha) {
  if (group != nullptr) group->alpha = Mathf::Clamp01(alpha);
}

void CrossSellCanvasLogic::SetCanvasGroupActive(UICanvasGroup* group, bool state) {
  if (group != nullptr) group->gameObject()->SetActive(state);
}

void CrossSellCanvasLogic::PlayAudioLayerDown() { AudioEventManager::PostEvent(EVENT_MENU_LAYER_DOWN); }
void CrossSellCanvasLogic::PlayAudioLayerUp() { AudioEventManager::PostEvent(EVENT_MENU_LAYER_UP); }

// Holds back both the interface and the game's own input; EnableInput releases them in the reverse
// order.
void CrossSellCanvasLogic::DisableInput() {
  if (UIService* ui = UIService::Instance()) ui->DisableInput();
  if (InputService::IsValid()) InputService::Instance()->Disable();
}

void CrossSellCanvasLogic::EnableInput() {
  if (InputService::IsValid()) InputService::Instance()->Enable();
  if (UIService* ui = UIService::Instance()) ui->EnableInput();
}

Routine CrossSellCanvasLogic::FadeIntoMenu() {
  const float half = crossFadeTime / 2.0f;
  UICanvasGroup* settings = _levelSelectSettingsGroup.get();
  UICanvasGroup* crossSell = inCrossSellGroup.get();
  UICanvasGroup* levelSelect = inLevelSelectGroup.get();
  UICanvasGroup* backdrop = darkBGGroup.get();
  SetCanvasGroupInteractable(settings, false);
  SetCanvasGroupInteractable(crossSell, false);
  SetCanvasGroupInteractable(levelSelect, false);
  DisableInput();
  // Activated before its alpha is cleared, with no frame in between, so the panel cannot show at
  // its old alpha.
  SetCanvasGroupActive(crossSell, true);
  SetCanvasGroupAlpha(crossSell, 0.0f);
  SetCanvasGroupActive(backdrop, true);
  SetCanvasGroupAlpha(backdrop, 0.0f);
  // Both routines count on this one member, so a fade in and a fade out must not overlap.
  _fadingTimer = 0.0f;
  while (_fadingTimer < half) {
    // With crossFadeTime 1, half is 0.5 and a timer of 0.25 gives alpha 0.5.
    const float alpha = 1.0f - _fadingTimer / half;
    SetCanvasGroupAlpha(settings, alpha);
    SetCanvasGroupAlpha(levelSelect, alpha);
    _fadingTimer += Time::deltaTime();
    co_await NextFrame{};
  }
  // The timer runs on from the first half rather than restarting, so time past the midpoint
  // counts: 0.6 of 1 s starts the panel at alpha 0.2. A crossFadeTime of zero skips both loops,
  // and neither division by half is reached.
  while (_fadingTimer < crossFadeTime) {
    const float alpha = (_fadingTimer - half) / half;
    SetCanvasGroupAlpha(crossSell, alpha);
    SetCanvasGroupAlpha(backdrop, alpha);
    _fadingTimer += Time::deltaTime();
    co_await NextFrame{};
  }
  // The groups about to be hidden get their interactable flag back too, so they are not left dead
  // when next activated.
  SetCanvasGroupInteractable(settings, true);
  SetCanvasGroupActive(settings, false);
  SetCanvasGroupInteractable(crossSell, true);
  SetCanvasGroupInteractable(levelSelect, true);
  // The dark backdrop stays active behind the panel until FadeOutOfMenu removes it.
  SetCanvasGroupActive(levelSelect, false);
  EnableInput();
}

Routine CrossSellCanvasLogic::FadeOutOfMenu() {
  const float half = crossFadeTime / 2.0f;
  UICanvasGroup* settings = _levelSelectSettingsGroup.get();
  UICanvasGroup* crossSell = inCrossSellGroup.get();
  UICanvasGroup* levelSelect = inLevelSelectGroup.get();
  UICanvasGroup* backdrop = darkBGGroup.get();
  AudioEventManager::PostEvent(EVENT_MENU_EXIT);
  SetCanvasGroupInteractable(settings, false);
  SetCanvasGroupInteractable(crossSell, false);
  SetCanvasGroupInteractable(levelSelect, false);
  DisableInput();
  // The returning groups are made active at alpha 0 now, though they only begin to appear in the
  // second half.
  SetCanvasGroupActive(settings, true);
  SetCanvasGroupAlpha(settings, 0.0f);
  SetCanvasGroupActive(levelSelect, true);
  SetCanvasGroupAlpha(levelSelect, 0.0f);
  _fadingTimer = 0.0f;
  while (_fadingTimer < half) {
    const float alpha = 1.0f - _fadingTimer / half;
    SetCanvasGroupAlpha(crossSell, alpha);
    SetCanvasGroupAlpha(backdrop, alpha);
    _fadingTimer += Time::deltaTime();
    co_await NextFrame{};
  }
  // The same split as in FadeIntoMenu, with the groups exchanged; here the backdrop leaves with
  // the panel.
  while (_fadingTimer < crossFadeTime) {
    const float alpha = (_fadingTimer - half) / half;
    SetCanvasGroupAlpha(settings, alpha);
    SetCanvasGroupAlpha(levelSelect, alpha);
    _fadingTimer += Time::deltaTime();
    co_await NextFrame{};
  }
  SetCanvasGroupInteractable(settings, true);
  SetCanvasGroupInteractable(crossSell, true);
  SetCanvasGroupInteractable(levelSelect, true);
  SetCanvasGroupActive(crossSell, false);
  SetCanvasGroupActive(backdrop, false);
  EnableInput();
}
