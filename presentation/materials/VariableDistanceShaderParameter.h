#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Drives a float of a renderer's own material by the distance from its object to a target: the curve at
// distance / farAwayDistance, 1 from farAwayDistance on.
class VariableDistanceShaderParameter : public Component {
 public:
  Ref<Renderer> targetRenderer;
  Ref<Transform> targetTransform;
  std::string shaderParameterName = "_GlowAmount";
  float farAwayDistance = 10.0f;
  AnimationCurve distanceParameterCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

  void Update() override;
};

BOOST_DESCRIBE_STRUCT(VariableDistanceShaderParameter, (),
                      (targetRenderer, targetTransform, shaderParameterName, farAwayDistance, distanceParameterCurve))
