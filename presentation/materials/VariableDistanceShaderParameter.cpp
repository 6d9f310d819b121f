/*
 * Each frame turns the distance to the target into a curve position and writes the clamped result
 * to the material.
 */
#include "presentation/materials/VariableDistanceShaderParameter.h"

void VariableDistanceShaderParameter::Update() {
  Renderer* renderer = targetRenderer.get();
  const Transform* target = targetTransform.get();
  if (renderer == nullptr || target == nullptr) return;
  const float d = (target->position() - transform()->position()).magnitude();
  // A far distance of 0 or less counts every distance as far.
  const float t = d >= farAwayDistance || !(farAwayDistance > 0.0f) ? 1.0f : Mathf::Clamp01(d / farAwayDistance);
  // With the default curve and far distance, a target 2.5 away gives t = 0.25 and writes 0.75.
  renderer->material()->SetFloat(shaderParameterName, Mathf::Clamp01(distanceParameterCurve.Evaluate(t)));
}
