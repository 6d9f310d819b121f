#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Material.h"

class TotemCharacter;

// The totem's glow: its glowing materials are swapped for copies of its own, full while a finger rests on
// the totem and fading once it lifts.
class DoortemGlow {
 public:
  static constexpr const char* GLOW_AMOUNT = "_GlowAmount";
  static constexpr const char* GLOW_INTERACTIVE = "_GlowInteractive";
  static constexpr const char* GLOW_KEYWORD = "GLOW_ON";
  static constexpr const char* COPY_SUFFIX = "_MaterialInstantiator";

  bool enabled = true;
  float fadeSpeed = 2.0f;  // glow lost per second
  Ref<Transform> transformToSearch;  // where the renderers are; the totem when none

  void Initialise(TotemCharacter* totem);
  void Tick();
  // Keeps the glow full; nothing in play asks for it.
  void SetForceGlow(bool force) { _forceGlow = force; }

  float glowAmount() const { return _glowAmount; }
  bool glowing() const { return _glowing; }
  const std::vector<std::unique_ptr<Material>>& instantiatedMaterials() const { return _instantiatedMaterials; }

 private:
  void InstantiateGlowMaterials(Transform* root);
  bool TryInstantiateMaterial(Material* material);
  bool IsOwnCopy(const Material* material) const;
  void WriteGlowAmount();

  Ref<TotemCharacter> _doortem;
  float _glowAmount = 0.0f;
  bool _glowing = false;
  std::unordered_map<const Material*, Material*> _mapFromBaseToInstantiated;
  std::vector<std::unique_ptr<Material>> _instantiatedMaterials;
  bool _forceGlow = false;
};

BOOST_DESCRIBE_STRUCT(DoortemGlow, (), (enabled, fadeSpeed, transformToSearch))
