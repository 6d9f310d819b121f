#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Blends its renderer's own material along a list of materials by a time set from outside: the whole part
// picks the material, the fraction blends it into the next.
class NightAndDayMaterialBlender : public Component {
 public:
  Ref<Renderer> meshRenderer;
  std::vector<Ref<Material>> materials;

  void SetTime(float time) { _requested = time; }
  void Update() override;

 private:
  float _requested = 0.0f;
  float _applied = 0.0f;
};

// A marker the scenes carry; it has no behaviour.
class NightAndDayController : public Component {};

BOOST_DESCRIBE_STRUCT(NightAndDayMaterialBlender, (), (meshRenderer, materials))
BOOST_DESCRIBE_STRUCT(NightAndDayController, (), ())
