#pragma once

#include <boost/describe.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "engine/render/Renderer.h"
#include "movers/mover/Mover.h"
#include "movers/props/PropInputs.h"

// Where two sliders stand together, 0 to 1: the vertical one's share, mirrored as the horizontal one slides.
float CrossedDisplacement(float vertical, float horizontal);

// The material blend the garden's blend prop asks for: the destination set to the mix of two materials at t.
using MaterialMix = void (*)(Material& destination, const Material& start, const Material& end, float t);

// One material, shared by its renderers, blended between two looks by where two sliders stand together.
class Garden_DoubleGearedBlendByMover : public Component {
 public:
  static constexpr float REBLEND_DISTANCE = 0.01f;

  Ref<Mover> verticalDragger;
  Ref<Mover> horizontalDragger;
  bool invert = false;
  Ref<Material> materialMin;
  Ref<Material> materialMax;
  std::vector<Ref<Renderer>> targetRenderers;

  void Start() override;
  void Update() override;
  // The blend factor the two sliders give now.
  float BlendFactor() const;
  Material* commonMaterial() const { return _commonMaterial.get(); }
  bool isCorrect() const { return _isCorrect; }

  // Who mixes the materials: the blend service's immediate blend unless replaced.
  static void SetMaterialMix(MaterialMix mix);

 private:
  void Blend();

  std::unique_ptr<Material> _commonMaterial;
  bool _isCorrect = true;
  float _minDisplacementVerticalDragger = 0.0f;
  float _rangeVerticalDragger = 1.0f;
  float _previousDisplacementVerticalDragger = std::numeric_limits<float>::max();
  float _minDisplacementHorizontalDragger = 0.0f;
  float _rangeHorizontalDragger = 1.0f;
  float _previousDisplacementHorizontalDragger = std::numeric_limits<float>::max();
};

// Scrubs a clip by where two sliders stand together, following lazily.
class Garden_DoubleGearAnimationDriver : public Component {
 public:
  Ref<Mover> verticalDragger;
  Ref<Mover> horizontalDragger;
  Ref<Animation> animationOutput;
  float _animationTime = 0.0f;
  float lazyFollowFactor = 1.0f;
  bool invert = false;

  void Update() override;

 private:
  MissingInput _missing;
};

// Scrubs a clip between two times by one slider's displacement, following lazily.
class FlowerAnimationDriver : public Component {
 public:
  Ref<Mover> moverInput;
  Ref<Animation> animationOutput;
  float startTime = 0.0f;
  float endTime = 0.0f;
  float lazyFollowFactor = 0.0f;  // must be authored: 0 never moves
  float _animationTime = 0.0f;
  bool invertAnimation = false;
  float triggerMoverThreshold = 0.3f;  // kept for stored scenes; nothing reads it

  void Start() override { _animationTime = startTime; }
  void Update() override;

 private:
  MissingInput _missing;
};

// Samples the default clip of a clip player at a time; false when there is nothing to sample.
bool SampleClip(Animation* animation, float time);

BOOST_DESCRIBE_STRUCT(Garden_DoubleGearedBlendByMover, (),
                      (verticalDragger, horizontalDragger, invert, materialMin, materialMax, targetRenderers))
BOOST_DESCRIBE_STRUCT(Garden_DoubleGearAnimationDriver, (),
                      (verticalDragger, horizontalDragger, animationOutput, lazyFollowFactor, invert))
BOOST_DESCRIBE_STRUCT(FlowerAnimationDriver, (),
                      (moverInput, animationOutput, startTime, endTime, lazyFollowFactor, invertAnimation,
                       triggerMoverThreshold))
