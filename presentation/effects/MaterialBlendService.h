#pragma once

#include <array>
#include <string>

#include "core/services/Service.h"

// Up to 64 simultaneous material blends, one slot per renderer. Until renderers carry materials a slot holds
// the renderer, the end material's name and the blend's progress.
class MaterialBlendService : public Service<MaterialBlendService> {
 public:
  static constexpr int SLOT_COUNT = 64;

  // The registered service; when none is registered, the first in the scene, registered and kept.
  static MaterialBlendService* Instance();

  // Starts or restarts the renderer's blend: it keeps its slot, else takes the first finished one. A
  // duration of 0 or less ends at once. -1 (logged) when all 64 slots blend other renderers.
  int BlendMaterial(Component* renderer, const std::string& endMaterial, float duration);
  // True outside 0..63 or when that slot's blend has finished.
  bool HasBlendOperationFinished(int slot) const;
  float SlotProgress(int slot) const;

  void Update() override;

 private:
  struct BlendSlot {
    Ref<Component> renderer;
    std::string endMaterial;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool finished = true;
  };
  std::array<BlendSlot, SLOT_COUNT> _slots;
};
