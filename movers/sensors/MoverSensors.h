#pragma once

#include <boost/describe.hpp>

#include "logic/sensors/Sensor.h"
#include "movers/mover/MoverLimits.h"

class Mover;

// Conditions on a mover's position and motion. Those with a per-frame update answer with the result of
// their latest update, which a trigger may read a frame late.

// At or away from a limit, optionally only once the mover rests.
class MoverSensor : public GameLogic::Sensor {
 public:
  enum class Condition { AtMin = 0, AtMax = 1, NotAtMin = 2, NotAtMax = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(Condition, AtMin, AtMax, NotAtMin, NotAtMax)
  static constexpr float CustomEpsilon = 0.002f;

  Ref<Mover> mover;
  bool whenAtRest = true;
  MoverLimits::MotionType motionType = MoverLimits::MotionType::Translate;  // which value is tested
  Condition condition = Condition::AtMin;

  void Update() override;
  bool AreConditionsMet() override { return _triggered; }

 private:
  bool _triggered = false;
  bool _reportedMissing = false;
};

// Turning faster than a fraction of the mover's full angular speed.
class MoverMomentumSensor : public GameLogic::Sensor {
 public:
  Ref<Mover> _mover;        // the stored field's name
  float _threshold = 0.0f;  // 0 to 1 of maxAngularVelocity
  bool isMoving = false;    // kept for stored data; not read

  void Start() override;
  void Update() override;
  bool AreConditionsMet() override { return _conditionsMetThisFrame; }

 private:
  bool _conditionsMetThisFrame = false;
};

// Still at the moment it is asked.
class MoverAtRestSensor : public GameLogic::Sensor {
 public:
  Ref<Mover> mover;

  bool AreConditionsMet() override;

 private:
  bool _reportedMissing = false;
};

// Moving, starting, stopping or still. Starting and stopping are met for exactly one frame per change.
class MotionSensor : public GameLogic::Sensor {
 public:
  enum class DetectOn { AnyMotion = 0, StartMoving = 1, StopMoving = 2, NoMotion = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(DetectOn, AnyMotion, StartMoving, StopMoving, NoMotion)

  DetectOn detectOn = DetectOn::AnyMotion;
  Ref<Mover> mover;
  bool isMoving = false;  // the mover's state in the previous frame

  void Start() override;
  void Update() override;
  bool AreConditionsMet() override { return _conditionsMetThisFrame; }

 private:
  bool _conditionsMetThisFrame = false;
};

BOOST_DESCRIBE_STRUCT(MoverSensor, (), (mover, whenAtRest, motionType, condition))
BOOST_DESCRIBE_STRUCT(MoverMomentumSensor, (), (_mover, _threshold, isMoving))
BOOST_DESCRIBE_STRUCT(MoverAtRestSensor, (), (mover))
BOOST_DESCRIBE_STRUCT(MotionSensor, (), (detectOn, mover, isMoving))
