#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "movers/legacy/RotatorDriver.h"
class NSidedEndingMaterialController;

// One colour set of the ending: the camera's clear colour and the frame's three face colours.
class NSidedEndingColorSet : public Component {
 public:
  Color clearColor = Color::black;
  Color frameColorX = Color::white;
  Color frameColorY = Color::white;
  Color frameColorZ = Color::white;

  // Shows this set at once through the scene's controller.
  void Preview();
};

// Blends the ending's colour sets by an old rotator's angle, one set per half turn.
class NSidedEndingMaterialController : public Component {
 public:
  Ref<DEPRECATED_RotatorDriver> rotator;
  Ref<Camera> mainCamera;
  Ref<Renderer> frameRenderer;
  std::vector<Ref<NSidedEndingColorSet>> colorSets;

  void Update() override;
  // Applies the blend of two sets at t.
  void Apply(const NSidedEndingColorSet& a, const NSidedEndingColorSet& b, float t);
};

BOOST_DESCRIBE_STRUCT(NSidedEndingColorSet, (), (clearColor, frameColorX, frameColorY, frameColorZ))
BOOST_DESCRIBE_STRUCT(NSidedEndingMaterialController, (), (rotator, mainCamera, frameRenderer, colorSets))
