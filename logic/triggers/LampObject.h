#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "logic/triggers/Trigger.h"

class LampFace;

// A lamp that is lit while its triggers are: each counts as lit when it is on or switched off. The box, the
// light and every lamp face among its children turn to their on or off materials together, and their
// particles glow while it is lit.
class LampObject : public Component {
 public:
  static constexpr float kStateChangeDuration = 0.2f;

  std::vector<Ref<GameLogic::Trigger>> triggers;
  Ref<Renderer> box;
  Ref<Material> boxOffMaterial;
  Ref<Material> boxOnMaterial;
  Ref<Renderer> sphereLight;
  Ref<Material> lightOffMaterial;
  Ref<Material> lightOnMaterial;
  Ref<ParticleSystem> glowParticles;

  void Start() override;
  void Update() override;

  bool isOn() const { return _isOn; }
  // Every trigger set is lit; a lamp without one stays off.
  bool AreTriggersLit() const;

  // Blends a renderer toward a material through the scene's blend service, or sets it at once when the
  // scene has none.
  static void SwitchMaterial(Renderer* renderer, Material* material, float duration);

 private:
  void TurnOn();
  void TurnOff();

  std::vector<Ref<LampFace>> _faces;
  bool _isOn = false;
};

BOOST_DESCRIBE_STRUCT(LampObject, (),
                      (triggers, box, boxOffMaterial, boxOnMaterial, sphereLight, lightOffMaterial, lightOnMaterial,
                       glowParticles))
