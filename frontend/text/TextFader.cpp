#include "frontend/text/TextFader.h"

#include "core/RunFlags.h"
#include "engine/ui/Text.h"

void TextFader::StartFade() {
  StopRoutine(_routine);
  fading = true;
  _routine = StartRoutine(Fade());
}

Routine TextFader::Fade() {
  float elapsed = 0.0f;
  SetAlpha(0.0f);
  while (!RunFlags::FASTFORWARD && elapsed < fadeDuration) {
    co_await NextFrame{};
    elapsed += Time::deltaTime();
    SetAlpha(fadeDuration > 0.0f ? Mathf::Clamp01(elapsed / fadeDuration) : 1.0f);
  }
  SetAlpha(1.0f);
  fading = false;
}

void TextFader::SetAlpha(float alpha) {
  if (auto* label = GetComponent<UIText>()) label->color.a = alpha;
}
