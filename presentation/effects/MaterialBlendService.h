#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "core/services/Service.h"
#include "engine/render/Renderer.h"

// Up to 64 timed material blends at once, one slot per renderer: each frame a running slot sets the
// renderer's own material to the mix of the look it started from and the end material. Times are scaled
// game time, so blends stop while the game is paused.
class MaterialBlendService : public Service<MaterialBlendService> {
 public:
  static constexpr int MAX_NUM_BLENDERS = 64;
  static constexpr int SLOT_COUNT = MAX_NUM_BLENDERS;
  static constexpr const char* UBER_SHADER = "Brisel/Uber";

  // The registered service; when none is registered, the first in the scene, registered and kept.
  static MaterialBlendService* Instance();

  // Starts a blend of the renderer's own material towards endMaterial, or retargets the one it runs. A fresh
  // blend starts from the look shown now. A retarget starts from the old end material with the old blend's
  // remaining time already spent, so a blend sent back returns in the time it had run; re-sending the end it
  // already blends to keeps its start and progress. A duration of 0 or less ends inside the call. With all 64
  // slots blending other renderers the end material is applied at once (logged) and -1 returned; -1 (logged)
  // too without a renderer or end material.
  int BlendMaterial(Renderer* renderer, Material* endMaterial, float duration);
  // True outside 0..63 (-1 included) or when that slot's blend has finished.
  bool HasBlendOperationFinished(int slot) const;
  // How far the slot's blend has come, 0..1 (1 when finished or outside 0..63).
  float SlotProgress(int slot) const;

  // The immediate blend: colours, floats and vectors mixed at t; where both materials use a main texture
  // (or a glow mask) the start's goes in the main slot, the end's in the second, and the shader fades
  // between them by t.
  static void BlendMaterial(Renderer& renderer, const Material& start, const Material& end, float t);
  static void BlendMaterial(Material& destination, const Material& start, const Material& end, float t);
  // Copies the origin texture with its offset and scale into the target's texture property.
  static void ReplaceTexture(Material& target, std::string_view targetTextureName, const Material& origin,
                             std::string_view originTextureName);

  void Start() override;
  void Update() override;

 private:
  struct BlendOperation {
    bool hasFinished = true;
    float timeStart = 0.0f;
    float duration = 0.0f;
    Ref<Renderer> renderer;
    std::unique_ptr<Material> startMaterial;  // the slot's scratch copy of the look the blend starts from
    Ref<Material> endMaterial;
  };
  void CreateSlots();
  int RunningSlotOf(const Renderer* renderer) const;
  // Applies the slot at the current time; true when it has finished.
  bool Step(BlendOperation& slot);

  std::array<BlendOperation, MAX_NUM_BLENDERS> _slots;
  bool _created = false;
};
