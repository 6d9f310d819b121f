#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "movers/mover/Mover.h"
#include "engine/render/Renderer.h"

// Blends one common material, shared by its renderers, around a ring of materials as a turner turns:
// n materials share the full circle, and the last blends back into the first.
class MaterialBlendByRotator : public Component {
 public:
  Ref<Mover> inputMover;
  std::vector<Ref<Material>> materials;
  std::vector<Ref<Renderer>> targetRenderers;

  void Start() override;
  void Update() override;

  const Material* commonMaterial() const { return _common.get(); }
  // Where an angle lands on the ring: the material index and the blend towards the next one.
  static void RingPosition(float angle, int count, int& index, float& fraction);

 private:
  void Apply(float angle);

  bool _valid = false;
  float _previousAngle = std::numeric_limits<float>::max();
  std::unique_ptr<Material> _common;
};

BOOST_DESCRIBE_STRUCT(MaterialBlendByRotator, (), (inputMover, materials, targetRenderers))
