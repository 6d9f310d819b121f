#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Makes the gradients and fog of shared materials travel with its object: the renderers below it get
// per-renderer overrides relative to the object's position and scale, so they keep sharing one material.
class ShaderOffsetPosition : public Component {
 public:
  std::vector<Ref<Material>> materials;  // shared materials to look for

  void Start() override;
  void LateUpdate() override;

 private:
  void WriteOffset();
  std::vector<Ref<Renderer>> _renderers;
  Vector3 _position;
  float _scale = 1.0f;
};

// Holds the materials a wobble is authored on; the wobble itself is the shader's.
class ShaderWobbleTransform : public Component {
 public:
  std::vector<Ref<Material>> materials;
};

BOOST_DESCRIBE_STRUCT(ShaderOffsetPosition, (), (materials))
BOOST_DESCRIBE_STRUCT(ShaderWobbleTransform, (), (materials))
