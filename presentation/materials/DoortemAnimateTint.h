#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Once activated, cycles the "_TintColor" of a renderer's shared material through a list of colours.
class DoortemAnimateTint : public Component {
 public:
  std::vector<Color> tintCycle;
  float lerpTime = 0.5f;  // seconds
  float idleTime = 1.0f;  // seconds
  Ref<Renderer> destRenderer;

  void Activate() { _active = true; }
  void Update() override;

 private:
  bool _active = false;
  std::size_t _index = 0;
  float _elapsed = 0.0f;
};

BOOST_DESCRIBE_STRUCT(DoortemAnimateTint, (), (tintCycle, lerpTime, idleTime, destRenderer))
