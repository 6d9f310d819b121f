#pragma once

#include <boost/describe.hpp>

#include "movers/legacy/LegacyDriver.h"

class DEPRECATED_RotatorActuator;

// A legacy piece that turns about one axis of its rest frame and snaps to steps. Angles accumulate over
// whole turns; the authored pose is angle 0.
class DEPRECATED_RotatorDriver : public DEPRECATED_Driver {
 public:
  float snapStep = 90.0f;  // degrees
  bool limitRotation = false;
  float minimumLimit = 0.0f;
  float maximumLimit = 90.0f;
  Vector3 axis = Vector3::right;
  float _currentAngle = 0.0f;  // degrees

  void Awake() override { ResetToStartOrientation(); }

  virtual float currentAngle() const { return _currentAngle; }
  virtual void SetCurrentAngle(float value) { _currentAngle = value; }  // turns nothing by itself
  DEPRECATED_RotatorActuator* rotatorActuator() const;
  void SetRotatorActuator(DEPRECATED_RotatorActuator* value);

  void ResetToStartOrientation();
  void UpdateOriginFrame() override;
  // The piece jumps to the angle.
  void ForceCurrentAngle(float value);
  Quaternion CalculateLocalOrientationFromAngle(float angle) const;
  Quaternion CalculateOrientationFromAngleWS(float angle);
  void SetActuatorTargetOrientation(const Quaternion& rotation);
  // The nearest multiple of the step (halves to even), inside the limits when they apply; a zero step
  // leaves the angle as it is.
  float CalculateClosestStepAngle(float angle) const;
  float CalculateClosestStepRotation(const Quaternion& rotation) const;
  Vector3 GetPlaneNormalWS();
  Vector3 GetPlaneFirstAxisLS() const;

  // The angle of a rotation about its own axis, in degrees, negative when that axis points against the
  // given one; 0 for no turn or an axis that is zero or not finite.
  static float SignedAngleAbout(const Quaternion& rotation, const Vector3& against);
};

// Turns the piece to the local orientation the rotator asks for.
class DEPRECATED_RotatorActuator : public Actuator {
 public:
  Quaternion _targetOrientation = Quaternion::identity;  // local to the actuator's parent

  virtual void SetTargetOrientation(const Quaternion& target) { _targetOrientation = target; }
  virtual Quaternion GetTargetOrientation() const { return _targetOrientation; }
  virtual void ForceTargetOrientation(const Quaternion& target);
};

// Takes its turn from another legacy driver through a gear ratio. Its own angle changes only when it is
// forced.
class DEPRECATED_RotatorGearedDriver : public DEPRECATED_RotatorDriver {
 public:
  InteractableUtil::GearMultiplierType gearMultiplierType = InteractableUtil::GearMultiplierType::FloatMultiplier;
  float gearMultiplier = 1.0f;
  float gearMultiplierNumerator = 1.0f;    // authoring aid
  float gearMultiplierDenominator = 1.0f;  // authoring aid
  Ref<DEPRECATED_Driver> inputDriver;
  Ref<Actuator> inputActuator;

  void Update() override { UpdateGearedObjectTarget(); }

  void UpdateGearedObjectTarget();
  float GetOutputAngle();
  // The piece jumps to the geared angle, which becomes its own; checkpoints call it.
  void ForceGearedObjectTarget();
};

// Jumps to the target at once.
class DEPRECATED_RotatorLinearActuator : public DEPRECATED_RotatorActuator {
 public:
  void SetTargetOrientation(const Quaternion& target) override;
};

// Follows the target through a critically damped angular spring on the fixed step.
class DEPRECATED_RotatorPhysicsActuator : public DEPRECATED_RotatorActuator {
 public:
  float followSpringConstant = 400.0f;
  float mass = 1.0f;
  Vector3 _currentAngularVelocity = Vector3::zero;  // degrees per second about its direction

  void FixedUpdate() override;
  bool isMoving() const { return _isMoving; }

 private:
  bool _isMoving = false;
};

BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorDriver, (DEPRECATED_Driver),
                      (snapStep, limitRotation, minimumLimit, maximumLimit, axis, _currentAngle))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorActuator, (Actuator), (_targetOrientation))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorGearedDriver, (DEPRECATED_RotatorDriver),
                      (gearMultiplierType, gearMultiplier, gearMultiplierNumerator, gearMultiplierDenominator,
                       inputDriver, inputActuator))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorLinearActuator, (DEPRECATED_RotatorActuator), ())
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorPhysicsActuator, (DEPRECATED_RotatorActuator),
                      (followSpringConstant, mass, _currentAngularVelocity))
