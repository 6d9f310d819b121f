#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "presentation/water/WaterSection.h"

// What level logic asks of a pond: whether its water is gone, and a filled mark scripts flip.
class WaterLevel : public Component {
 public:
  Ref<WaterSection> waterSection;
  bool pondIsFilled = false;

  bool IsWaterEmpty() const;
  bool IsPondFilled() const { return pondIsFilled; }
  // Each call flips the mark.
  void PondIsFilled() { pondIsFilled = !pondIsFilled; }
};

BOOST_DESCRIBE_STRUCT(WaterLevel, (), (waterSection, pondIsFilled))
