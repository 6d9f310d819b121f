#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"

class Mover;

// What a displacement sensor keeps between frames.
struct DisplacementReadings {
  float lastFrameDisplacement = 0.0f;
  bool moverAtValue = false;
  bool firstFrame = true;
  bool reportedMissing = false;
};

// Passing, above or below a value: a Translate mover's displacement, a Rotate mover's angle without its
// sign. Equal is met when the value lies between the last two frames' readings, so a mover that jumps
// over it in one frame still meets it. The first frame after starting only takes a reading.
class MoverDisplacementSensor : public GameLogic::Sensor {
 public:
  enum class ConditionType { Equal = 0, GreaterThan = 1, SmallerThan = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(ConditionType, Equal, GreaterThan, SmallerThan)

  Ref<Mover> mover;
  float DisplacementValue = 0.0f;  // the stored field's name
  ConditionType conditionType = ConditionType::Equal;
  bool whenAtRest = true;

  void Update() override;
  bool AreConditionsMet() override;

  // Within the two bounds, in either order, ends included.
  static bool FloatBetween(float min, float max, float value);

 private:
  DisplacementReadings _readings;
};

// As the displacement sensor, on a Rotate mover's angle brought into 0..360, with a range test besides.
class OrrinetAngleDisplacementSensor : public GameLogic::Sensor {
 public:
  enum class ConditionType { Equal = 0, GreaterThan = 1, SmallerThan = 2, WithinLimits = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(ConditionType, Equal, GreaterThan, SmallerThan, WithinLimits)

  Ref<Mover> mover;
  float DisplacementValue = 0.0f;  // the stored field's name
  ConditionType conditionType = ConditionType::Equal;
  bool whenAtRest = true;
  float moverValue = 0.0f;  // the value last read
  float deltaAngle = 0.0f;  // kept for stored data; not read
  float minLimit = 0.0f;    // degrees, for WithinLimits
  float maxLimit = 45.0f;

  void Update() override;
  bool AreConditionsMet() override;

  static bool FloatBetween(float min, float max, float value) {
    return MoverDisplacementSensor::FloatBetween(min, max, value);
  }
  // Into 0..360, 360 excluded.
  static float WrapAngle(float value);
  // Whether the signed shortest angle from value to DisplacementValue is at most maxDelta.
  bool AngleBetween(float maxDelta, float value) const;

 private:
  DisplacementReadings _readings;
};

BOOST_DESCRIBE_STRUCT(MoverDisplacementSensor, (), (mover, DisplacementValue, conditionType, whenAtRest))
BOOST_DESCRIBE_STRUCT(OrrinetAngleDisplacementSensor, (),
                      (mover, DisplacementValue, conditionType, whenAtRest, moverValue, deltaAngle, minLimit, maxLimit))
