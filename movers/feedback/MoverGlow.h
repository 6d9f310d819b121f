#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Material.h"

class Mover;

// A mover's glow: its glowing materials get copies of their own, whose glow amount is full while a driver
// holds the mover (or the glow is forced) and fades afterwards. The copies replace the shared materials on
// the mover's renderers for the rest of the scene.
class MoverGlow {
 public:
  static constexpr const char* GLOW_AMOUNT = "_GlowAmount";
  static constexpr const char* GLOW_INTERACTIVE = "_GlowInteractive";
  static constexpr const char* GLOW_KEYWORD = "GLOW_ON";
  static constexpr const char* COPY_SUFFIX = "_MaterialInstantiator";

  bool enabled = true;
  float fadeSpeed = 2.0f;            // glow amount per second
  Ref<Transform> transformToSearch;  // the mover's own object when none
  std::vector<Ref<Transform>> additionalSearchTransforms;

  MoverGlow() = default;
  MoverGlow(const MoverGlow&) = delete;
  MoverGlow& operator=(const MoverGlow&) = delete;

  void Initialise(Mover* mover);
  void Tick();
  void GlowFull();
  void GlowFade();
  void SetForceGlow(bool force) { _forceGlow = force; }
  float glowAmount() const { return _glowAmount; }
  bool glowing() const { return _glowing; }
  bool forceGlow() const { return _forceGlow; }
  // Gives every qualifying material slot of the active renderers under the transform its copy.
  void InstantiateGlowMaterials(Transform* root);
  // Whether the material glows; the first time it is met, its copy is made.
  bool TryInstantiateMaterial(Material* material);

  const std::vector<std::unique_ptr<Material>>& instantiatedMaterials() const { return _instantiatedMaterials; }

 private:
  bool IsOwnCopy(const Material* material) const;
  void WriteGlowAmount();

  Ref<Mover> _mover;
  float _glowAmount = 0.0f;
  bool _glowing = false;
  bool _forceGlow = false;
  std::unordered_map<const Material*, Material*> _mapFromBaseToInstantiated;
  std::vector<std::unique_ptr<Material>> _instantiatedMaterials;
};

BOOST_DESCRIBE_STRUCT(MoverGlow, (), (enabled, fadeSpeed, transformToSearch, additionalSearchTransforms))
