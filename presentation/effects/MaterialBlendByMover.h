#pragma once

#include <limits>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "movers/mover/Mover.h"
#include "engine/render/Renderer.h"

// Blends the own materials of its renderers from materialMin to materialMax by where a mover stands within
// its limits: its displacement for a slider, its angle for a turner, shaped by the curve.
class MaterialBlendByMover : public Component {
 public:
  Ref<Mover> inputMover;
  Ref<Material> materialMin;
  Ref<Material> materialMax;
  std::vector<Ref<Renderer>> targetRenderers;
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void Start() override;
  void Update() override;

 private:
  float CurrentValue() const;
  void Apply(float value);

  bool _translator = true;
  float _minimum = 0.0f;
  float _range = 1.0f;
  float _previous = std::numeric_limits<float>::max();
};

BOOST_DESCRIBE_STRUCT(MaterialBlendByMover, (), (inputMover, materialMin, materialMax, targetRenderers, curve))
