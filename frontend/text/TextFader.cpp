/*
 * Moves a colour from one value to another and writes it to the mesh and the label each frame.
 * StartFade only resets the state; Update advances it and switches itself off at the end.
 */
#include "frontend/text/TextFader.h"

void TextFader::Start() { FindTargets(); }

void TextFader::FindTargets() {
  if (textMesh == nullptr) textMesh = GetComponent<TextMesh>();
  if (uiText == nullptr) uiText = GetComponent<UIText>();
}

void TextFader::Update() {
  if (!fading) return;
  // A fade without length ends on its first frame rather than dividing by nothing.
  _progress = fadeTime > 0.0f ? _progress + Time::deltaTime() / fadeTime : 1.0f;
  // Clamped so the last frame lands on the end colour; with fadeTime 2, frames of 0.5 s finish on
  // the fourth.
  if (_progress >= 1.0f) {
    _progress = 1.0f;
    fading = false;
  }
  UpdateColor();
}

void TextFader::StartFade() {
  fading = true;
  _progress = 0.0f;
}

void TextFader::StartFade(const Color& toColour) {
  FindTargets();
  if (textMesh != nullptr)
    from = textMesh->color;
  else if (uiText != nullptr)
    from = uiText->color;
  to = toColour;
  StartFade();
}

void TextFader::UpdateColor() {
  FindTargets();
  color = Color::Lerp(from, to, _progress);
  if (textMesh != nullptr) textMesh->color = color;
  if (uiText != nullptr) uiText->color = color;
}
