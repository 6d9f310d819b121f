/*
 * Fades renderers by writing one material property on each frame from a routine, while
 * fast-forward writes the end value in one step. Both paths write through ApplyAlpha and end with
 * Finish.
 */
#include "logic/tweens/AlphaTween.h"

#include <cstdio>

namespace GameLogic {

std::string AlphaTween::info() const {
  char label[96];
  std::snprintf(label, sizeof label, "Alpha Tween: %.1f - %.1f in %.1f seconds", static_cast<double>(startAlpha),
                static_cast<double>(endAlpha), static_cast<double>(duration));
  return label;
}

void AlphaTween::OnExecute() { StartRoutine(Fade()); }

void AlphaTween::FastForwardExecute() {
  ApplyAlpha(endAlpha);
  Finish();
}

Routine AlphaTween::Fade() {
  float t = 0.0f;
  while (t < 1.0f) {
    ApplyAlpha(Mathf::Lerp(startAlpha, endAlpha, t));
    // With a duration of 2 and frames of 0.5 seconds, t is 0, 0.25, 0.5 and 0.75 at the writes,
    // then reaches 1 and ends the loop.
    t += Time::deltaTime() / duration;
    co_await NextFrame{};
  }
  // The last step may stop short of 1: the end value is always written exactly.
  ApplyAlpha(endAlpha);
  Finish();
}

void AlphaTween::ApplyAlpha(float alpha) {
  for (const Ref<Renderer>& held : renderers) {
    Renderer* renderer = held.get();
    if (renderer == nullptr) continue;
    renderer->material()->SetFloat(MAX_ALPHA_PROPERTY, alpha);
    for (Material* material : renderer->materials()) material->SetFloat(MAX_ALPHA_PROPERTY, alpha);
  }
}

}  // namespace GameLogic
