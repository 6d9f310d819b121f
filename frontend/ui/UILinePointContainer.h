#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Spreads the points under pointsContaner evenly from the bottom to the top of their parent (authoring).
class UILinePointContainer : public Component {
 public:
  Ref<Transform> pointsContaner;
  bool distributePointsButtonVertically = false;  // an inspector switch; nothing reads it in play

  void DistributeButtonsVertically();
};
BOOST_DESCRIBE_STRUCT(UILinePointContainer, (), (pointsContaner, distributePointsButtonVertically))
