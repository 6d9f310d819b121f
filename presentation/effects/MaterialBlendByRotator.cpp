/*
 * Maps a turner's angle onto a closed ring of materials and writes the mix into one material that
 * the target renderers share. Start checks the mover and the list, makes that shared material and
 * sets the valid flag; without the flag Update does nothing. Apply asks RingPosition for the two
 * neighbours and leaves the mixing to the blend service.
 */
#include "presentation/effects/MaterialBlendByRotator.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"
#include "presentation/effects/MaterialBlendService.h"

void MaterialBlendByRotator::Start() {
  const Mover* mover = inputMover.get();
  const bool rotator = mover != nullptr && mover->limits.motionType == MoverLimits::MotionType::Rotate;
  if (!rotator) {
    D::Error("Shader", "Blending materials using MaterialBlendByRotator using a mover that is a dragger: " +
                           gameObject()->GetName(), this);
    return;
  }
  if (materials.empty() || materials.front().get() == nullptr) {
    D::Error("Shader", "Blending materials using MaterialBlendByRotator with no materials: " + gameObject()->GetName(),
             this);
    return;
  }
  // A copy, so that blending does not write into the authored material. This component owns it,
  // and the renderers get a plain pointer.
  _common = std::make_unique<Material>(*materials.front().get());
  _common->name = "BlendByRotatorMaterial_" + gameObject()->GetName();
  for (const Ref<Renderer>& handle : targetRenderers)
    if (Renderer* renderer = handle.get()) renderer->SetSharedMaterial(_common.get());
  _valid = true;
  // The signed angle at start, its absolute value afterwards, as the authored scenes were tuned.
  const float angle = mover->motionInfo.CurrentAngle;
  Apply(angle);
  _previousAngle = angle;
}

void MaterialBlendByRotator::Update() {
  if (!_valid) return;
  const Mover* mover = inputMover.get();
  if (mover == nullptr) return;
  const float angle = mover->motionInfo.CurrentAngle;
  // Measured from the last applied angle, so small turns add up until they pass the threshold.
  if (std::fabs(angle - _previousAngle) > 0.01f) {
    Apply(std::fabs(angle));
    _previousAngle = angle;
  }
}

// With four materials, 135 degrees gives position 1.5: index 1, fraction 0.5. An angle of -45
// wraps to 315 and gives 3.5, halfway from the last material back to the first. The count must be
// positive.
void MaterialBlendByRotator::RingPosition(float angle, int count, int& index, float& fraction) {
  if (!std::isfinite(angle)) angle = 0.0f;
  angle = std::fmod(angle, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  const float position = angle / 360.0f * static_cast<float>(count);
  index = static_cast<int>(std::floor(position));
  fraction = position - static_cast<float>(index);
  // An angle a rounding error below 360 lands on the count itself: that is the ring's start again.
  if (index >= count) {
    index = 0;
    fraction = 0.0f;
  } else if (index < 0) {
    index = 0;
  }
}

void MaterialBlendByRotator::Apply(float angle) {
  const int count = static_cast<int>(materials.size());
  int index = 0;
  float fraction = 0.0f;
  RingPosition(angle, count, index, fraction);
  const Material* from = materials[static_cast<std::size_t>(index)].get();
  // The modulo closes the ring; with a single material both ends are that one.
  const Material* to = materials[static_cast<std::size_t>((index + 1) % count)].get();
  if (from == nullptr || to == nullptr) return;
  MaterialBlendService::BlendMaterial(*_common, *from, *to, fraction);
}
