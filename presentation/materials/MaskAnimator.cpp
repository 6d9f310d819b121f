/*
 * Writes a mask radius at once, or eases it frame by frame in a coroutine that holds the component
 * only through a Ref.
 */
#include "presentation/materials/MaskAnimator.h"

#include "core/RunFlags.h"

void MaskAnimator::SetRadius(float r) {
  _radius = r;
  if (Renderer* renderer = meshRenderer.get()) renderer->material()->SetFloat("_Radius", r);
}

Routine MaskAnimator::GoToRadius(AnimationCurve curve, float destRadius, float duration) {
  return Run(this, std::move(curve), destRadius, duration);
}

Routine MaskAnimator::Run(Ref<MaskAnimator> self, AnimationCurve curve, float destRadius, float duration) {
  MaskAnimator* mask = self.get();
  if (mask == nullptr) co_return;
  if (RunFlags::FASTFORWARD || !(duration > 0.0f)) {
    mask->SetRadius(destRadius);
    co_return;
  }
  const float start = mask->_radius;
  float elapsed = 0.0f;
  // The component may be gone after a wait, so the Ref is resolved anew on each pass.
  while ((mask = self.get()) != nullptr) {
    elapsed += Time::deltaTime();
    // Leaving before the write lets the last line set destRadius exactly, even if the curve does
    // not end at 1.
    if (elapsed >= duration) break;
    mask->SetRadius(Mathf::Lerp(start, destRadius, curve.Evaluate(elapsed / duration)));
    co_await NextFrame{};
  }
  if (mask != nullptr) mask->SetRadius(destRadius);
}
