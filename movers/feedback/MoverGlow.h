#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Material.h"
#include "movers/feedback/GlowMaterialCopies.h"

class Mover;

// A mover's glow: its glowing materials get copies of their own, whose glow amount is full while a driver
// holds the mover (or the glow is forced) and fades afterwards. The copies replace the shared materials on
// the mover's renderers for the rest of the scene.
class MoverGlow {
 public:
  static constexpr const char* GLOW_AMOUNT = GlowMaterialCopies::GLOW_AMOUNT;
  static constexpr const char* GLOW_INTERACTIVE = GlowMaterialCopies::GLOW_INTERACTIVE;
  static constexpr const char* GLOW_KEYWORD = GlowMaterialCopies::GLOW_KEYWORD;
  static constexpr const char* COPY_SUFFIX = GlowMaterialCopies::COPY_SUFFIX;

  bool enabled = true;
  float fadeSpeed = 2.0f;            // glow amount per second
  Ref<Transform> transformToSearch;  // the mover's own object when none
  std::vector<Ref<Transform>> additionalSearchTransforms;

  MoverGlow() = default;
  MoverGlow(const MoverGlow&) = delete;
  MoverGlow& operator=(const MoverGlow&) = delete;

  void Initialise(Mover* mover);
  void Tick();
  void GlowFull() { _copies.GlowFull(); }
  void GlowFade() { _copies.GlowFade(fadeSpeed); }
  void SetForceGlow(bool force) { _forceGlow = force; }
  float glowAmount() const { return _copies.glowAmount(); }
  bool glowing() const { return _copies.glowing(); }
  bool forceGlow() const { return _forceGlow; }
  // Gives every qualifying material slot of the active renderers under the transform its copy.
  void InstantiateGlowMaterials(Transform* root) { _copies.InstantiateGlowMaterials(root); }
  // Whether the material glows; the first time it is met, its copy is made.
  bool TryInstantiateMaterial(Material* material) { return _copies.TryInstantiateMaterial(material); }

  const std::vector<std::unique_ptr<Material>>& instantiatedMaterials() const { return _copies.copies(); }

 private:
  Ref<Mover> _mover;
  bool _forceGlow = false;
  GlowMaterialCopies _copies;
};

BOOST_DESCRIBE_STRUCT(MoverGlow, (), (enabled, fadeSpeed, transformToSearch, additionalSearchTransforms))
