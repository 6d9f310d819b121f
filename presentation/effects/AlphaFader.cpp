#include "presentation/effects/AlphaFader.h"

void AlphaFader::StartFade(float from, float to, float time) {
  if ((_fastForward != nullptr && _fastForward()) || !(time > 0.0f)) {
    SetAlpha(to);
    fading = false;
    return;
  }
  _from = from;
  _to = to;
  _t = 0.0f;
  // The step is fixed by the frame time of this call, as the fade has always run.
  _step = Time::deltaTime() / time;
  SetAlpha(from);
  fading = true;
}

void AlphaFader::Update() {
  if (!fading) return;
  _t += _step > 0.0f ? _step : 1.0f;  // a zero frame time would never end the fade
  if (_t >= 1.0f) {
    SetAlpha(_to);
    fading = false;
    return;
  }
  SetAlpha(Mathf::Lerp(_from, _to, _t));
}
