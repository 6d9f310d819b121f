/*
 * Drives tree growth from movers. TreeLevelMovers collects its leaves and activators once in
 * Start, then each frame turns its movers' angles or displacements into one growth level and
 * passes it on. TreeFromRotate keeps no state of its own for this and hands its mover's angle
 * straight to ScaleLeafSides.
 */
#include "movers/props/TreeProps.h"

#include <cmath>

#include "movers/props/LeafSides.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "world/teleport/NavLevelActivator.h"

void TreeLevelMovers::Start() {
  leaves.clear();
  navActiavtors.clear();
  for (LeafGrowthBehaviour* leaf : gameObject()->GetComponentsInChildren<LeafGrowthBehaviour>())
    leaves.emplace_back(leaf);
  for (NavLevelActivator* activator : gameObject()->GetComponentsInChildren<NavLevelActivator>())
    navActiavtors.emplace_back(activator);
}

// Dereferences every mover, so Update calls it only once all entries are known to be set.
float TreeLevelMovers::ComputeGrowth() const {
  if (motionType == MoverLimits::MotionType::Rotate) {
    // No angle per level means no levels to grow through.
    if (anglePerLevel == 0.0f) return 0.0f;
    float sum = 0.0f;
    for (const Ref<Mover>& mover : movers) sum += std::fabs(mover->motionInfo.CurrentAngle);
    if (!bounce) return sum / anglePerLevel;
    // With 90 degrees per level and 2 levels, a sum of 270 folds back to 90, which is level 1.
    // Rounding is to whole degrees, not whole levels.
    const float bounced = Mathf::Round(Mathf::PingPong(sum, anglePerLevel * static_cast<float>(numberOfLevels)));
    return bounced / anglePerLevel;
  }
  // Sliding movers count downward: two movers, one at its minimum and one halfway, give 2 - 0 -
  // 0.5 = 1.5.
  float growth = static_cast<float>(movers.size());
  for (const Ref<Mover>& mover : movers) growth -= NormalisedDisplacement(*mover);
  return growth;
}

void TreeLevelMovers::Update() {
  bool complete = true;
  for (const Ref<Mover>& mover : movers) complete = complete && mover != nullptr;
  if (!_missing.Check(complete, "mover in every entry", this)) return;
  currentGrowth = ComputeGrowth();
  for (const Ref<LeafGrowthBehaviour>& leaf : leaves)
    if (LeafGrowthBehaviour* l = leaf.get()) l->SetLevel(currentGrowth);
  // Sliding movers grow the leaves only; the activators keep whatever level they had.
  if (motionType != MoverLimits::MotionType::Rotate) return;
  for (const Ref<NavLevelActivator>& activator : navActiavtors)
    if (NavLevelActivator* a = activator.get()) a->SetLevel(currentGrowth);
}

void TreeFromRotate::Update() {
  const Mover* driver = mover.get();
  if (!_missing.Check(driver != nullptr, "mover", this)) return;
  ScaleLeafSides(SideA, SideB, driver->motionInfo.CurrentAngle);
}
