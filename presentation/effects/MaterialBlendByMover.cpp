/*
 * Turns a mover's position within its limits into a blend between two materials. Start reads the
 * motion type, minimum and range once and applies the first blend; Update then blends again when
 * the mover has moved enough. Limits changed after Start are not picked up.
 */
#include "presentation/effects/MaterialBlendByMover.h"

#include "movers/mover/Mover.h"
#include "presentation/effects/MaterialBlendService.h"

void MaterialBlendByMover::Start() {
  const Mover* mover = inputMover.get();
  if (mover == nullptr) return;
  _translator = mover->limits.motionType == MoverLimits::MotionType::Translate;
  _minimum = _translator ? mover->limits.minDisplacement : mover->limits.minAngle;
  _range = _translator ? mover->limits.GetDisplacementRange() : mover->limits.GetAngleRange();
  const float value = CurrentValue();
  Apply(value);
  _previous = value;
}

void MaterialBlendByMover::Update() {
  if (inputMover.get() == nullptr) return;
  const float value = CurrentValue();
  // The comparison is with the last applied value, not the last frame's, so slow motion adds up:
  // steps of 0.004 trigger on the third.
  if (std::fabs(value - _previous) > 0.01f) {
    Apply(value);
    _previous = value;
  }
}

// Callers must have checked that the mover exists.
float MaterialBlendByMover::CurrentValue() const {
  const Mover* mover = inputMover.get();
  return _translator ? mover->motionInfo.CurrentDisplacement : mover->motionInfo.CurrentAngle;
}

void MaterialBlendByMover::Apply(float value) {
  const Material* from = materialMin.get();
  const Material* to = materialMax.get();
  if (from == nullptr || to == nullptr) return;
  // With minimum -2 and range 4, a value of 1 gives 0.75. A mover without range counts as fully at
  // the maximum.
  const float t = _range > 0.0f ? (value - _minimum) / _range : 1.0f;
  const float blend = curve.Evaluate(t);
  for (const Ref<Renderer>& handle : targetRenderers)
    if (Renderer* renderer = handle.get()) MaterialBlendService::BlendMaterial(*renderer, *from, *to, blend);
}
