#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Material.h"
#include "movers/feedback/GlowMaterialCopies.h"

class TotemCharacter;

// The totem's glow: its glowing materials are swapped for copies of its own, full while a finger rests on
// the totem and fading once it lifts.
class DoortemGlow {
 public:
  static constexpr const char* GLOW_AMOUNT = GlowMaterialCopies::GLOW_AMOUNT;
  static constexpr const char* GLOW_INTERACTIVE = GlowMaterialCopies::GLOW_INTERACTIVE;
  static constexpr const char* GLOW_KEYWORD = GlowMaterialCopies::GLOW_KEYWORD;
  static constexpr const char* COPY_SUFFIX = GlowMaterialCopies::COPY_SUFFIX;

  bool enabled = true;
  float fadeSpeed = 2.0f;  // glow lost per second
  Ref<Transform> transformToSearch;  // where the renderers are; the totem when none

  void Initialise(TotemCharacter* totem);
  void Tick();
  // Keeps the glow full; nothing in play asks for it.
  void SetForceGlow(bool force) { _forceGlow = force; }

  float glowAmount() const { return _copies.glowAmount(); }
  bool glowing() const { return _copies.glowing(); }
  const std::vector<std::unique_ptr<Material>>& instantiatedMaterials() const { return _copies.copies(); }

 private:
  Ref<TotemCharacter> _doortem;
  bool _forceGlow = false;
  GlowMaterialCopies _copies;
};

BOOST_DESCRIBE_STRUCT(DoortemGlow, (), (enabled, fadeSpeed, transformToSearch))
