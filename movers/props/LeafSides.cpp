/*
 * Grows one side of leaves while the other shrinks, as a turn passes through its half turn.
 */
#include "movers/props/LeafSides.h"

#include <cmath>

#include "presentation/effects/LeafGrowthBehaviour.h"

// The sign and whole turns drop out: -450 becomes 90, which is 90 away from 180 and gives 0.5, the
// same as 270.
float HalfTurnProgress(float angle) { return std::fabs(std::fmod(std::fabs(angle), 360.0f) - 180.0f) / 180.0f; }

void ScaleLeafSides(const std::vector<Ref<LeafGrowthBehaviour>>& sideA,
                    const std::vector<Ref<LeafGrowthBehaviour>>& sideB, float angle) {
  const float progress = HalfTurnProgress(angle);
  for (const Ref<LeafGrowthBehaviour>& leaf : sideA)
    if (LeafGrowthBehaviour* l = leaf.get()) l->transform()->SetLocalScale(l->DesiredScale * Mathf::Clamp01(progress));
  for (const Ref<LeafGrowthBehaviour>& leaf : sideB)
    if (LeafGrowthBehaviour* l = leaf.get())
      l->transform()->SetLocalScale(l->DesiredScale * Mathf::Clamp01(1.0f - progress));
}
