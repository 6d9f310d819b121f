#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Material.h"

// The glowing materials of a piece's renderers, each swapped for a copy of its own the first time it is
// met, so that one piece's glow never lights another that shares its material; and the glow amount that
// the copies show, full while the piece is held and fading once it is let go.
class GlowMaterialCopies {
 public:
  static constexpr const char* GLOW_AMOUNT = "_GlowAmount";
  static constexpr const char* GLOW_INTERACTIVE = "_GlowInteractive";
  static constexpr const char* GLOW_KEYWORD = "GLOW_ON";
  static constexpr const char* COPY_SUFFIX = "_MaterialInstantiator";

  void Reserve(std::size_t count) { _copies.reserve(count); }
  // Gives every qualifying material slot of the renderers under the transform its copy.
  void InstantiateGlowMaterials(Transform* root);
  // Whether the material glows; the first time it is met, its copy is made.
  bool TryInstantiateMaterial(Material* material);

  // One frame: full while held, else fading by `fadeSpeed` per second until it is out. Nothing without copies.
  void Step(bool held, float fadeSpeed);
  void GlowFull();
  void GlowFade(float fadeSpeed);

  float glowAmount() const { return _glowAmount; }
  bool glowing() const { return _glowing; }
  const std::vector<std::unique_ptr<Material>>& copies() const { return _copies; }

 private:
  bool IsOwnCopy(const Material* material) const;
  void WriteGlowAmount();

  float _glowAmount = 0.0f;
  bool _glowing = false;
  std::unordered_map<const Material*, Material*> _copyOf;
  std::vector<std::unique_ptr<Material>> _copies;
};
