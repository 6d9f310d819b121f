#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Gives its materials a lighting frame that follows its object: position, rotation and inverse rotation.
class MaterialLocalIlluminationFrame : public Component {
 public:
  std::vector<Ref<Material>> materials;  // shared; its own (or first child) renderer's when empty
  std::vector<Ref<Renderer>> renderers;  // optional: their own materials get the frame too

  void Start() override;
  void Update() override;
};

// Turns a sky material by the device's attitude. This platform has no gyroscope, so it writes nothing.
class GyroCubemapRotate : public Component {
 public:
  std::vector<Ref<Material>> materials;

  void Start() override;
  bool hasGyroscope() const { return false; }
};

BOOST_DESCRIBE_STRUCT(MaterialLocalIlluminationFrame, (), (materials, renderers))
BOOST_DESCRIBE_STRUCT(GyroCubemapRotate, (), (materials))
