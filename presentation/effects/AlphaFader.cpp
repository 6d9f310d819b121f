/*
 * Runs one alpha fade at a time, stepped by Update and awaited by routines. StartFade stores the
 * ends and raises the fading flag, Update lowers it on arrival, and RunFade just polls that flag.
 * Starting another fade midway replaces the first, and a routine already waiting then ends with
 * the newer one.
 */
#include "presentation/effects/AlphaFader.h"

#include "core/RunFlags.h"

void AlphaFader::SetAlpha(float value) {
  _alpha = value;
  Renderer* renderer = target.get();
  if (renderer == nullptr) renderer = GetComponent<Renderer>();
  if (renderer != nullptr) renderer->material()->SetFloat(ALPHA, value);
}

void AlphaFader::StartFade(float from, float to, float time) {
  // Fast-forward is looked at here alone, so switching it on does not shorten a running fade.
  if (RunFlags::FASTFORWARD || !(time > 0.0f)) {
    SetAlpha(to);
    fading = false;
    return;
  }
  _from = from;
  _to = to;
  _progress = 0.0f;
  _time = time;
  SetAlpha(from);
  fading = true;
}

void AlphaFader::Update() {
  if (!fading) return;
  // Progress follows the frame time, so a first frame of no time does not stall the fade.
  _progress += Time::deltaTime() / _time;
  if (_progress >= 1.0f) {
    // Sets the end value exactly, as progress usually overshoots 1.
    SetAlpha(_to);
    fading = false;
    return;
  }
  SetAlpha(Mathf::Lerp(_from, _to, _progress));
}

Routine AlphaFader::FadeToOpaque(float time) { return RunFade(this, 0.0f, 1.0f, time); }
Routine AlphaFader::FadeToTransparent(float time) { return RunFade(this, 1.0f, 0.0f, time); }

Routine AlphaFader::RunFade(Ref<AlphaFader> self, float from, float to, float time) {
  // The handle is asked again after each wait, so a fader destroyed mid-fade ends the routine.
  if (AlphaFader* fader = self.get()) fader->StartFade(from, to, time);
  while (self.get() != nullptr && self.get()->fading) co_await NextFrame{};
}
