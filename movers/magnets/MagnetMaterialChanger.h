#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

class MagnetAttachPoint;

// Blends its renderer to the "on" material while any of its attach points is powered, else to "off".
class MagnetMaterialChanger : public Component {
 public:
  Ref<Material> materialOn;
  Ref<Material> materialOff;
  float durationToOn = 0.5f;
  float durationToOff = 0.5f;
  std::vector<Ref<MagnetAttachPoint>> attachPoints;

  void Start() override;
  void Update() override;

  bool wasOnLastFrame() const { return _wasOnLastFrame; }

 private:
  Ref<Renderer> _renderer;
  bool _wasOnLastFrame = false;
};

BOOST_DESCRIBE_STRUCT(MagnetMaterialChanger, (), (materialOn, materialOff, durationToOn, durationToOff, attachPoints))
