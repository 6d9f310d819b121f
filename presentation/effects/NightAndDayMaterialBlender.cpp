/*
 * Splits the requested time into a pair of neighbouring materials and a fraction, and hands them
 * to the service's immediate blend. Nothing is written while the time stays the same.
 */
#include "presentation/effects/NightAndDayMaterialBlender.h"

#include "presentation/effects/MaterialBlendService.h"

void NightAndDayMaterialBlender::Update() {
  if (_requested == _applied) return;
  _applied = _requested;
  const int count = static_cast<int>(materials.size());
  // Fewer than two materials, or a time before the first, give nothing to blend between.
  if (count < 2 || !(_applied >= 0.0f) || !std::isfinite(_applied)) return;
  const float fraction = std::fmod(_applied, 1.0f);
  // The cap keeps index + 1 inside the list. With 3 materials, a time of 1.25 blends material 1
  // into material 2 at 0.25.
  const int index = std::min(static_cast<int>(_applied - fraction), count - 2);
  Renderer* renderer = meshRenderer.get();
  const Material* from = materials[static_cast<std::size_t>(index)].get();
  const Material* to = materials[static_cast<std::size_t>(index + 1)].get();
  if (renderer == nullptr || from == nullptr || to == nullptr) return;
  MaterialBlendService::BlendMaterial(*renderer, *from, *to, fraction);
}
