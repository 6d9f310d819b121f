/*
 * Tints the logo's meshes, gives the title the current language's material and runs the write-on
 * as two coroutines, one after the other. Start poses the clip at time 0, so the logo waits at its
 * beginning until WriteOn is run; from then on the pose comes from SampleLogo, called once a frame
 * with a time worked out here.
 */
#include "frontend/text/LogoWriteOnController.h"

#include "core/RunFlags.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/text/GameTextService.h"

void LogoWriteOnController::Start() {
  for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>(false)) {
    if (!renderer->enabled()) continue;
    if (Material* own = renderer->material()) own->SetColor(LOGO_COLOR_PROPERTY, logoColor);
  }
  SampleLogo(0.0f);
  if (titleMeshRenderer != nullptr) {
    const TextLanguage language = GameTextService::currentLanguage;
    Material* title = titleLogo_en.get();
    // The narrator variants share the zh_cn material; a language that is not Chinese keeps the
    // English one.
    if (IsSimplifiedChinese(language)) title = titleLogo_zh_cn.get();
    if (language == TextLanguage::ChineseTraditional) title = titleLogo_zh_tw.get();
    titleMeshRenderer->SetSharedMaterial(title);
  }
}

void LogoWriteOnController::SampleLogo(float time) {
  if (animationOutput == nullptr || animationOutput->clip == nullptr) return;
  animationOutput->clip->SampleAnimation(animationOutput->gameObject(), time);
}

Routine LogoWriteOnController::WriteOn() {
  if (RunFlags::FASTFORWARD) co_return;
  co_await AnimateLogo();
  co_await AnimateText();
}

Routine LogoWriteOnController::AnimateLogo() {
  const float length =
      animationOutput != nullptr && animationOutput->clip != nullptr ? animationOutput->clip->length : 0.0f;
  float t = 0.0f;
  while (t < 1.0f) {
    SampleLogo(t * length);
    // t is a fraction of logoDuration, so the clip is stretched to fit: 8.5 s into 17 s samples
    // its middle. A duration of zero or less ends the loop after one frame.
    t += logoDuration > 0.0f ? Time::deltaTime() / logoDuration : 1.0f;
    co_await NextFrame{};
  }
}

Routine LogoWriteOnController::AnimateText() {
  float t = 0.0f;
  while (t < 1.0f) {
    t += textDuration > 0.0f ? Time::deltaTime() / textDuration : 1.0f;
    co_await NextFrame{};
  }
}
