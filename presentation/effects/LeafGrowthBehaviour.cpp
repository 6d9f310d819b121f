/*
 * Poses a leaf between two neighbouring targets and redraws its stem line. The whole part of the
 * growth amount picks the lower target and the fraction blends towards the next: with four
 * targets, 2.25 lies a quarter of the way from index 2 to index 3.
 */
#include "presentation/effects/LeafGrowthBehaviour.h"

#include <cmath>

#include "engine/render/LineRenderer.h"

void LeafGrowthBehaviour::SetLevel(float growthAmount) {
  // Converting a non-finite number to an int is undefined, so it is dropped before the floor.
  if (!std::isfinite(growthAmount)) return;
  const int count = static_cast<int>(targetPositions.size());
  const int i = Mathf::Min(Mathf::FloorToInt(growthAmount), count - 1);
  if (i < 0 || i + 1 >= count) return;
  const GameObject* from = targetPositions[static_cast<std::size_t>(i)].get();
  const GameObject* to = targetPositions[static_cast<std::size_t>(i) + 1].get();
  if (from == nullptr || to == nullptr) return;

  const float f = Mathf::Clamp01(growthAmount - static_cast<float>(i));
  Transform* self = transform();
  self->SetPosition(Vector3::Lerp(from->transform()->position(), to->transform()->position(), f));
  const Vector3 scale = Vector3::Lerp(from->transform()->localScale(), to->transform()->localScale(), f);
  if (useRotateScale)
    DesiredScale = scale;
  else
    self->SetLocalScale(scale);
  self->SetLocalRotation(Quaternion::Slerp(from->transform()->localRotation(), to->transform()->localRotation(), f));

  if (!doLineRenderer) return;
  auto* line = GetComponent<LineRenderer>();
  if (line == nullptr) return;
  // The line is rebuilt from nothing on each call. An unset target gives way to the leaf's own
  // position, which keeps the count at i + 4 points.
  line->positions.clear();
  line->positions.push_back(initPos ? initPos->position() : self->position());
  for (int k = 0; k <= i + 1; ++k) {
    const GameObject* target = targetPositions[static_cast<std::size_t>(k)].get();
    line->positions.push_back(target != nullptr ? target->transform()->position() : self->position());
  }
  line->positions.push_back(self->position());
}
