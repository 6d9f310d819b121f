/*
 * Ties a tap target to a fader, with triggerEnabled as the gate that Start sets and Activate
 * opens.
 */
#include "logic/triggers/ContinueButton.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "presentation/audio/AudioEventManager.h"

namespace GameLogic {

void ContinueButton::Start() {
  WorldTapObject::Start();
  if (audioEvent.empty()) audioEvent = DEFAULT_AUDIO_EVENT;
  if (fader == nullptr) D::Error("Trigger", "ContinueButton has no fader; it shows and hides nothing", gameObject());
  if (startHidden) {
    if (fader != nullptr) fader->Hide();
    triggerEnabled = false;
  } else {
    if (fader != nullptr) fader->Show();
    triggerEnabled = true;
  }
}

Routine ContinueButton::Activate() {
  // Handles in the routine's frame: the button or its fader may be destroyed while it waits.
  const Ref<ContinueButton> self(this);
  const Ref<AlphaFader> fading(fader.get());
  if (RunFlags::FASTFORWARD) {
    if (fading != nullptr) fading->Show();
    if (self != nullptr) self->triggerEnabled = true;
    co_return;
  }
  // Taps are accepted only after the fade has ended. Without a fader, or if it is destroyed during
  // the wait, the loop ends and the button is enabled all the same.
  if (fading != nullptr) {
    fading->StartFade(0.0f, 1.0f, _defaultFadeInTime);
    while (fading != nullptr && fading->fading) co_await NextFrame{};
  }
  if (self != nullptr) self->triggerEnabled = true;
}

bool ContinueButton::OnTapAction() {
  // A tap the base refuses makes no sound and starts no fade.
  if (!WorldTapObject::OnTapAction()) return false;
  AudioEventManager::PostEvent(audioEvent, gameObject());
  if (hideAfterTrigger && fader != nullptr) fader->StartFade(1.0f, 0.0f, _defaultFadeOutTime);
  return true;
}

}  // namespace GameLogic
