/*
 * Carries legacy driver values into save records and leaf growth. The save components copy a
 * driver's value out in OnSave and force it back in OnLoad, using the driver found in Awake. The
 * tree components gather their leaves once in Start, then turn driver values into a growth level
 * each frame. The last component hands its rotator's angle to ScaleLeafSides for two sets of
 * leaves.
 */
#include "movers/legacy/LegacyRecords.h"

#include <cmath>

#include "core/logging/D.h"
#include "movers/props/LeafSides.h"
#include "presentation/effects/LeafGrowthBehaviour.h"

void DEPRECATED_SaveDragger::OnSave() {
  // Without a driver the record keeps the value it already had.
  if (const DEPRECATED_DraggerDriver* d = _draggerDriver.get()) _savedDisplacement = d->currentDisplacement();
}

void DEPRECATED_SaveDragger::OnLoad() {
  if (DEPRECATED_DraggerDriver* d = _draggerDriver.get()) d->ForceDisplacement(_savedDisplacement);
}

void DEPRECATED_SaveRotator::OnSave() {
  if (const DEPRECATED_RotatorDriver* d = _rotatorDriver.get()) _savedAngle = d->currentAngle();
}

void DEPRECATED_SaveRotator::OnLoad() {
  if (DEPRECATED_RotatorDriver* d = _rotatorDriver.get()) d->ForceCurrentAngle(_savedAngle);
}

namespace {

// A snapshot: leaves added under the owner later are not picked up.
std::vector<Ref<LeafGrowthBehaviour>> LeavesUnder(const Component& owner) {
  std::vector<Ref<LeafGrowthBehaviour>> found;
  for (LeafGrowthBehaviour* leaf : owner.gameObject()->GetComponentsInChildren<LeafGrowthBehaviour>())
    found.emplace_back(leaf);
  return found;
}

void GrowLeaves(const std::vector<Ref<LeafGrowthBehaviour>>& leaves, float growth) {
  for (const Ref<LeafGrowthBehaviour>& leaf : leaves)
    if (LeafGrowthBehaviour* l = leaf.get()) l->SetLevel(growth);
}

}  // namespace

void DEPRECATED_TreeLevelDraggers::Start() { leaves = LeavesUnder(*this); }

void DEPRECATED_TreeLevelDraggers::Update() {
  // Starts at one level per entry and takes off each dragger's travelled share: three draggers at
  // minimum, halfway and maximum give 3 - 0 - 0.5 - 1 = 1.5. An unset entry takes nothing off, so
  // it counts as a full level.
  float growth = static_cast<float>(draggers.size());
  for (const Ref<DEPRECATED_DraggerDriver>& ref : draggers) {
    const DEPRECATED_DraggerDriver* d = ref.get();
    if (d == nullptr) continue;
    // A dragger without travel counts as at its minimum.
    const float range = d->maxDisplacement - d->minDisplacement;
    if (range != 0.0f) growth -= (d->currentDisplacement() - d->minDisplacement) / range;
  }
  currentGrowth = growth;
  GrowLeaves(leaves, currentGrowth);
}

void DEPRECATED_TreeLevelRotator::Start() { leaves = LeavesUnder(*this); }

void DEPRECATED_TreeLevelRotator::Update() {
  const DEPRECATED_RotatorDriver* d = rotator.get();
  if (d == nullptr) return;
  // No angle per level means no levels to grow through.
  currentGrowth = anglePerLevel != 0.0f ? std::fabs(d->currentAngle()) / anglePerLevel : 0.0f;
  GrowLeaves(leaves, currentGrowth);
}

void DEPRECATED_LetsHackARotator::Update() {
  const DEPRECATED_RotatorDriver* d = driver.get();
  if (d == nullptr) {
    // The flag limits this to one error per component rather than one per frame.
    if (!_reportedMissingDriver) D::Error("Props", GetName(), "has no driver and stays idle", this);
    _reportedMissingDriver = true;
    return;
  }
  ScaleLeafSides(SideA, SideB, d->currentAngle());
}
