#pragma once

#include <boost/describe.hpp>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "logic/triggers/Trigger.h"

// The looks of a floor plate: follows the trigger on its object every frame, down while the trigger is on
// or switched off, up otherwise; the indicator shows the down or up material.
class FloorTriggerVisuals : public Component {
 public:
  Ref<Renderer> indicatorRenderer;
  Ref<Transform> buttonPlatform;  // authored with the plate; not read in play
  Ref<Material> upMaterial;
  Ref<Material> downMaterial;

  void Start() override;
  void Update() override;
  // The plate's end pose for the trigger's state at once, without a transition (after a resume forced the
  // triggers).
  void ForceUpdateVisualStatus();

  bool isUp() const { return _isUp; }

 private:
  void ShowDown();
  void ShowUp();
  void SetIndicator(Material* material);

  Ref<GameLogic::Trigger> _trigger;
  bool _isUp = true;
};

BOOST_DESCRIBE_STRUCT(FloorTriggerVisuals, (), (indicatorRenderer, buttonPlatform, upMaterial, downMaterial))
