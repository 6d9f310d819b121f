#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "core/Prelude.h"
#include "world/nav/NavFace.h"

// Base of the hand-placed face components: owns the face and carries its authored settings.
class WorldBase : public Component {
 public:
  NavFace::NavFaceType navFaceType = NavFace::NavFaceType::Flat;
  NavFace::NavAudioType navAudioType = NavFace::NavAudioType::Default;
  bool hasManualDepthOffset = false;
  float manualDepthOffset = 0.0f;

  NavFace* navFace() const { return _navFace.get(); }
  void Highlight() {}

 protected:
  std::unique_ptr<NavFace> _navFace;
  bool _highlight = false;       // editor drawing
  float _highlightTimer = 0.0f;  // editor drawing
};

BOOST_DESCRIBE_STRUCT(WorldBase, (), (navFaceType, navAudioType, hasManualDepthOffset, manualDepthOffset))
