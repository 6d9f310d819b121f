#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"
#include "movers/mover/Mover.h"
#include "movers/props/PropInputs.h"

// Two groups, one per mover: the group of the mover that moves is shown (the inverted one when both do), and
// every renderer of each group turns as its mover does.
class InvertRotationController : public Component {
 public:
  Ref<Mover> normalSource;
  Ref<Mover> invertedSource;
  Ref<Transform> normalParent;
  Ref<Transform> invertedParent;
  std::vector<Ref<Renderer>> normalChildren;    // found when it starts
  std::vector<Ref<Renderer>> invertedChildren;  // likewise

  void Start() override;
  void LateUpdate() override;

 private:
  MissingInput _missing;
};

BOOST_DESCRIBE_STRUCT(InvertRotationController, (), (normalSource, invertedSource, normalParent, invertedParent))
