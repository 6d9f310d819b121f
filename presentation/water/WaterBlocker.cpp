/*
 * Gathers the sources on the object and its children once at start, then copies the wet flag to
 * them only on frames where it changed.
 */
#include "presentation/water/WaterBlocker.h"

void WaterBlocker::Start() {
  Sources.clear();
  for (WaterSource* source : gameObject()->GetComponentsInChildren<WaterSource>(true)) Sources.emplace_back(source);
}

void WaterBlocker::Update() {
  if (TheresWaterHere == SourcesActivated) return;
  SourcesActivated = TheresWaterHere;
  for (const Ref<WaterSource>& handle : Sources)
    if (WaterSource* source = handle.get()) source->ActivateWaterFlow = SourcesActivated;
}
