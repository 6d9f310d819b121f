/*
 * Drives a material blend and two clip scrubbers from slider displacements. The blend prop checks
 * its inputs and caches the sliders' minimum and range in Start, then mixes again in Update only
 * after enough movement. The clip drivers recompute their target at each Update and ease a stored
 * time towards it before sampling.
 */
#include "movers/props/GardenDrivers.h"

#include <cmath>

#include "presentation/effects/MaterialBlendService.h"

namespace {

// A function-local static is built on first use, so the mix can be replaced even during static
// initialisation. It is shared by all the blend props.
MaterialMix& Mix() {
  static MaterialMix mix = static_cast<MaterialMix>(&MaterialBlendService::BlendMaterial);
  return mix;
}

}  // namespace

float CrossedDisplacement(float vertical, float horizontal) {
  return Mathf::Lerp(vertical, 1.0f - vertical, horizontal);
}

bool SampleClip(Animation* animation, float time) {
  if (animation == nullptr || animation->clip == nullptr) return false;
  animation->clip->SampleAnimation(animation->gameObject(), time);
  return true;
}

void Garden_DoubleGearedBlendByMover::SetMaterialMix(MaterialMix mix) {
  // Passing null restores the default blend.
  Mix() = mix != nullptr ? mix : static_cast<MaterialMix>(&MaterialBlendService::BlendMaterial);
}

void Garden_DoubleGearedBlendByMover::Start() {
  if (!verticalDragger || !horizontalDragger) {
    _isCorrect = false;
    D::Error("Shader",
             "Blending materials using Garden_DoubleGearedBlendByMover without both sliders: " + gameObject()->name,
             this);
    return;
  }
  // Limits are read once here, so a later change to a slider's limits does not reach the blend
  // factor.
  _minDisplacementVerticalDragger = verticalDragger->limits.minDisplacement;
  _rangeVerticalDragger = verticalDragger->limits.GetDisplacementRange();
  _minDisplacementHorizontalDragger = horizontalDragger->limits.minDisplacement;
  _rangeHorizontalDragger = horizontalDragger->limits.GetDisplacementRange();
  if (!materialMin || !materialMax) {
    _isCorrect = false;
    D::Error("Shader",
             "Blending materials using Garden_DoubleGearedBlendByMover with no materials: " + gameObject()->name, this);
    return;
  }
  // The mix is written into a private copy, which leaves both authored materials unchanged. The
  // renderers hold a raw pointer to it, while this component owns it.
  _commonMaterial = std::make_unique<Material>(*materialMin);
  _commonMaterial->name = "Garden_DoubleGearedBlendByMover_" + gameObject()->name;
  for (const Ref<Renderer>& renderer : targetRenderers)
    if (Renderer* r = renderer.get()) r->SetSharedMaterial(_commonMaterial.get());
  Blend();
}

float Garden_DoubleGearedBlendByMover::BlendFactor() const {
  // A slider without travel reads as at its far end.
  const float a =
      _rangeVerticalDragger > 0.0f
          ? (verticalDragger->motionInfo.CurrentDisplacement - _minDisplacementVerticalDragger) / _rangeVerticalDragger
          : 1.0f;
  const float b = _rangeHorizontalDragger > 0.0f
                      ? (horizontalDragger->motionInfo.CurrentDisplacement - _minDisplacementHorizontalDragger) /
                            _rangeHorizontalDragger
                      : 1.0f;
  const float t = CrossedDisplacement(a, Mathf::Clamp01(b));
  return invert ? 1.0f - t : t;
}

void Garden_DoubleGearedBlendByMover::Blend() {
  Mix()(*_commonMaterial, *materialMin, *materialMax, BlendFactor());
  // Remembers the displacements this mix was made from; Update measures movement against them.
  _previousDisplacementVerticalDragger = verticalDragger->motionInfo.CurrentDisplacement;
  _previousDisplacementHorizontalDragger = horizontalDragger->motionInfo.CurrentDisplacement;
}

void Garden_DoubleGearedBlendByMover::Update() {
  // The references are tested again because their objects may be gone since Start.
  if (!_isCorrect || !verticalDragger || !horizontalDragger || !materialMin || !materialMax) return;
  const float dv = std::fabs(verticalDragger->motionInfo.CurrentDisplacement - _previousDisplacementVerticalDragger);
  const float dh =
      std::fabs(horizontalDragger->motionInfo.CurrentDisplacement - _previousDisplacementHorizontalDragger);
  // Movement counts from the last blend and not the last frame, so slow slides add up: steps of
  // 0.004 blend again on the third frame, at 0.012.
  if (dv > REBLEND_DISTANCE || dh > REBLEND_DISTANCE) Blend();
}

void Garden_DoubleGearAnimationDriver::Update() {
  if (!_missing.Check(verticalDragger && horizontalDragger && animationOutput, "sliders or clip player", this)) return;
  const float a =
      CrossedDisplacement(NormalisedDisplacement(*verticalDragger), NormalisedDisplacement(*horizontalDragger));
  const float target = invert ? 1.0f - a : a;
  // Each call closes a share of the gap: a factor of 0.5 takes 0 towards 1 by way of 0.5 and 0.75,
  // and 1 arrives at once. The pace therefore depends on the frame rate.
  _animationTime = Mathf::Lerp(_animationTime, target, lazyFollowFactor);
  SampleClip(animationOutput.get(), _animationTime);
}

void FlowerAnimationDriver::Update() {
  if (!_missing.Check(moverInput && animationOutput, "moverInput or animationOutput", this)) return;
  float d = NormalisedDisplacement(*moverInput);
  if (invertAnimation) d = 1.0f - d;
  // With times 2 to 4, a displacement share of 0.25 gives 2.5, or 3.5 when inverted.
  const float target = Mathf::Lerp(startTime, endTime, d);
  _animationTime = Mathf::Lerp(_animationTime, target, lazyFollowFactor);
  SampleClip(animationOutput.get(), _animationTime);
}
