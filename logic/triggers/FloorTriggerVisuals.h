#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "logic/triggers/Trigger.h"

// The looks of a floor plate: follows the trigger on its object every frame, moving down while the trigger
// is on or switched off and up otherwise, by the clip player among its children; the indicator shows the
// down or up material.
class FloorTriggerVisuals : public Component {
 public:
  Ref<Renderer> indicatorRenderer;
  Ref<Transform> buttonPlatform;  // authored with the plate; not read in play
  Ref<Material> upMaterial;
  Ref<Material> downMaterial;
  Ref<AnimationClip> movingDownAnimation;
  Ref<AnimationClip> movingUpAnimation;

  // The clip names every plate plays by: those of the plate that started last.
  static inline std::string movingDownClipName;
  static inline std::string movingUpClipName;

  void Start() override;
  void Update() override;
  // The plate's end pose for the trigger's state at once, without a transition (after a resume forced the
  // triggers).
  void ForceUpdateVisualStatus();

  bool isUp() const { return _isUp; }

 private:
  void Show(bool up, bool atEnd);

  Ref<GameLogic::Trigger> _trigger;
  Ref<Animation> _animation;
  bool _isUp = true;
};

BOOST_DESCRIBE_STRUCT(FloorTriggerVisuals, (),
                      (indicatorRenderer, buttonPlatform, upMaterial, downMaterial, movingDownAnimation,
                       movingUpAnimation))
