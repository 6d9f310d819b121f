#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Sets and eases the "_Radius" float of a renderer's own material.
class MaskAnimator : public Component {
 public:
  Ref<Renderer> meshRenderer;

  void SetRadius(float r);
  // At once when fast-forwarding; otherwise along the curve over duration seconds, ending exactly there.
  Routine GoToRadius(AnimationCurve curve, float destRadius, float duration);
  float radius() const { return _radius; }

 private:
  static Routine Run(Ref<MaskAnimator> self, AnimationCurve curve, float destRadius, float duration);
  float _radius = 1.0f;
};

BOOST_DESCRIBE_STRUCT(MaskAnimator, (), (meshRenderer))
