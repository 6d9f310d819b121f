#include "presentation/materials/ColorFader.h"

void ColorFader::Start() { _renderer = GetComponent<Renderer>(); }

void ColorFader::StartFade() {
  _progress = 0.0f;
  _fading = true;
}

void ColorFader::Update() {
  if (!_fading) return;
  // A fade time of 0 or less ends on the first frame.
  _progress = fadeTime > 0.0f ? _progress + Time::deltaTime() / fadeTime : 1.0f;
  if (_progress >= 1.0f) {
    _progress = 1.0f;
    _fading = false;
  }
  color = Color::Lerp(from, to, _progress);
  if (Renderer* renderer = _renderer.get()) renderer->material()->SetColor(color);
}
