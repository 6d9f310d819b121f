/*
 * Polls the attach points each frame and swaps or blends the renderer's material when their
 * combined state changes.
 */
#include "movers/magnets/MagnetMaterialChanger.h"
#include "core/logging/D.h"

#include "movers/magnets/MagnetAttachPoint.h"
#include "presentation/effects/MaterialBlendService.h"

void MagnetMaterialChanger::Start() {
  _renderer = GetComponent<Renderer>();
  if (_renderer.get() == nullptr) D::Error("Movers", "MagnetMaterialChanger has no renderer on its object", this);
}

void MagnetMaterialChanger::Update() {
  bool on = false;
  for (const Ref<MagnetAttachPoint>& point : attachPoints)
    if (point.get() != nullptr && point->powered) {
      on = true;
      break;
    }
  // The flag starts false, so points that are unpowered from the start cause no blend and the
  // renderer keeps the material it has.
  if (on != _wasOnLastFrame) {
    Renderer* renderer = _renderer.get();
    Material* material = on ? materialOn.get() : materialOff.get();
    if (renderer != nullptr && material != nullptr) {
      if (MaterialBlendService* blends = MaterialBlendService::Instance())
        blends->BlendMaterial(renderer, material, on ? durationToOn : durationToOff);
      else
        renderer->SetSharedMaterial(material);
    }
  }
  // Stored even when a material was missing, so that change is not tried again.
  _wasOnLastFrame = on;
}
