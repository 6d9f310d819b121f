/*
 * Recomputes both fog heights each frame and writes them once either has moved by more than 0.001.
 */
#include "presentation/materials/ShaderFogCenter.h"

void ShaderFogCenter::Update() {
  const float top = transform()->position().y;
  // Height 5, fogLength 2 and scale 3 give -1.
  const float bottom = top - fogLength * transform()->lossyScale().y;
  if (std::fabs(top - _top) <= 0.001f && std::fabs(bottom - _bottom) <= 0.001f) return;
  _top = top;
  _bottom = bottom;
  for (const Ref<Material>& handle : materials) {
    if (Material* material = handle.get()) {
      material->SetFloat("_YFogMin", top);
      material->SetFloat("_YFogMax", bottom);
    }
  }
}
