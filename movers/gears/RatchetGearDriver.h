#pragma once

#include <boost/describe.hpp>

#include "movers/gears/GearDriver.h"

// A gear whose output only advances: backward movement of the input is dropped, not owed.
class RatchetGearDriver : public GearDriver {
 public:
  void Start() override;
  float CalculateOutputDisplacementAngle() override;

  float accumulated() const { return _currentInputDisplacementAngle; }

 private:
  float _currentInputDisplacementAngle = 0.0f;   // the accumulated output value
  float _previousInputDisplacementAngle = 0.0f;  // the input's value at the previous computation
};

BOOST_DESCRIBE_STRUCT(RatchetGearDriver, (GearDriver), ())
