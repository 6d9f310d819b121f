#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

// One face of a lamp: its frame and glow turn to their on or off materials with the lamp, and its motes
// drift while it is lit.
class LampFace : public Component {
 public:
  Ref<Renderer> frame;
  Ref<Material> frameOffMaterial;
  Ref<Material> frameOnMaterial;
  Ref<Renderer> glow;
  Ref<Material> glowOffMaterial;
  Ref<Material> glowOnMaterial;
  Ref<ParticleSystem> moteParticles;

  void TurnOn(float duration);
  void TurnOff(float duration);
};

BOOST_DESCRIBE_STRUCT(LampFace, (), (frame, frameOffMaterial, frameOnMaterial, glow, glowOffMaterial, glowOnMaterial,
                                      moteParticles))
