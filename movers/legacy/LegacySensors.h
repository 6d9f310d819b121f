#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

class DEPRECATED_DraggerDriver;
class DEPRECATED_RotatorDriver;

// At or away from a legacy dragger's limit, by exact comparison, as of its own last frame.
class DraggerSensor : public GameLogic::Sensor {
 public:
  enum class Condition { AtMin = 0, AtMax = 1, NotAtMin = 2, NotAtMax = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(Condition, AtMin, AtMax, NotAtMin, NotAtMax)

  Ref<DEPRECATED_DraggerDriver> dragger;
  Condition condition = Condition::AtMin;

  void Update() override;
  bool AreConditionsMet() override { return _triggered; }

 private:
  bool _triggered = false;
};

// A legacy rotator near an angle. With wrapping the difference is brought into [0, 360) first, so angles
// just below the trigger angle do not count.
class DEPRECATED_RotatorAngleSensor : public GameLogic::Sensor {
 public:
  Ref<DEPRECATED_RotatorDriver> rotatorDriver;
  float triggerAngle = 0.0f;
  bool wrapAngle = false;
  float angleTolerance = 5.0f;

  bool AreConditionsMet() override;
};

// At or away from a legacy rotator's limit, by exact comparison, as of its own last frame.
class DEPRECATED_RotatorSensor : public GameLogic::Sensor {
 public:
  enum class Condition { RotatorAtMin = 0, RotatorAtMax = 1, RotatorNotAtMin = 2, RotatorNotAtMax = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(Condition, RotatorAtMin, RotatorAtMax, RotatorNotAtMin, RotatorNotAtMax)

  Ref<DEPRECATED_RotatorDriver> rotator;
  Condition condition = Condition::RotatorAtMin;

  void Update() override;
  bool AreConditionsMet() override { return _triggered; }

 private:
  bool _triggered = false;
};

BOOST_DESCRIBE_STRUCT(DraggerSensor, (GameLogic::Sensor), (dragger, condition))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorAngleSensor, (GameLogic::Sensor),
                      (rotatorDriver, triggerAngle, wrapAngle, angleTolerance))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorSensor, (GameLogic::Sensor), (rotator, condition))
