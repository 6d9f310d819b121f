#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

// An editor aid for lining up a group of gears; it does nothing while the game runs.
class GearDriverGroupUpdater : public Component {
 public:
  int UpdateGearsButton = 0;
  float difference = 0.1f;
  Vector3 positionDifference;

  void UpdateGears() {}
};

BOOST_DESCRIBE_STRUCT(GearDriverGroupUpdater, (), (UpdateGearsButton, difference, positionDifference))
