#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"

// A leaf placed between authored target poses by a growth amount: amount 1.5 sits halfway between the second
// and third targets. The growing props call SetLevel every frame.
class LeafGrowthBehaviour : public Component {
 public:
  std::vector<Ref<GameObject>> targetPositions;
  Ref<Transform> initPos;  // where the optional stem line starts
  bool doLineRenderer = true;
  bool useRotateScale = false;  // the scale is only computed (into DesiredScale) for a prop to apply
  Vector3 DesiredScale;

  // Nothing happens unless the targets on both sides of the amount exist and are set, so an amount at or
  // past the last target leaves the leaf where it is.
  void SetLevel(float growthAmount);
};

BOOST_DESCRIBE_STRUCT(LeafGrowthBehaviour, (), (targetPositions, initPos, doLineRenderer, useRotateScale, DesiredScale))
