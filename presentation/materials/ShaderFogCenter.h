#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"

// Puts the height fog of its materials on its object: fog begins at the object's height ("_YFogMin") and is
// full fogLength (times the object's height scale) below it ("_YFogMax").
class ShaderFogCenter : public Component {
 public:
  float fogLength = 1.0f;
  std::vector<Ref<Material>> materials;  // shared

  void Update() override;

 private:
  float _top = 0.0f;
  float _bottom = 0.0f;
};

BOOST_DESCRIBE_STRUCT(ShaderFogCenter, (), (fogLength, materials))
