#pragma once

#include <array>
#include <memory>

#include "core/services/Service.h"
#include "engine/render/Renderer.h"

// Up to 64 timed material blends at once, one slot per renderer: each frame a running slot sets the
// renderer's own material to the mix of the look it started from and the end material.
class MaterialBlendService : public Service<MaterialBlendService> {
 public:
  static constexpr int SLOT_COUNT = 64;

  // The registered service; when none is registered, the first in the scene, registered and kept.
  static MaterialBlendService* Instance();

  // Starts or restarts the renderer's blend from the look its own material shows now: it keeps its slot,
  // else takes the first finished one. A duration of 0 or less ends at once. -1 (logged) when all 64 slots
  // blend other renderers, or when the renderer or the end material is missing.
  int BlendMaterial(Renderer* renderer, Material* endMaterial, float duration);
  // True outside 0..63 or when that slot's blend has finished.
  bool HasBlendOperationFinished(int slot) const;
  float SlotProgress(int slot) const;

  // The immediate blend: colours, floats and vectors mixed at t; where both materials use a main texture
  // (or a glow mask) the start's goes in the main slot, the end's in the second, and the shader fades
  // between them by t.
  static void BlendMaterial(Material& destination, const Material& start, const Material& end, float t);

  void Update() override;

 private:
  struct BlendSlot {
    Ref<Renderer> renderer;
    std::unique_ptr<Material> startMaterial;  // the slot's own copy of the look the blend starts from
    Ref<Material> endMaterial;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool finished = true;
  };
  static void Apply(BlendSlot& slot, float t);

  std::array<BlendSlot, SLOT_COUNT> _slots;
};
