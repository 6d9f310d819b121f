#pragma once

#include <boost/describe.hpp>

#include "movers/legacy/LegacyDriver.h"

class DEPRECATED_DraggerActuator;

// A legacy piece that slides along one axis of its rest frame, between limits either side of its authored
// pose (displacement 0).
class DEPRECATED_DraggerDriver : public DEPRECATED_Driver {
 public:
  float maxDisplacement = 5.0f;
  float minDisplacement = 5.0f;  // clamped to 0 when the driver wakes
  Vector3 axis = Vector3::right;
  float _currentDisplacement = 0.0f;

  void Awake() override;

  float currentDisplacement() const { return _currentDisplacement; }
  void SetCurrentDisplacement(float value) { _currentDisplacement = value; }  // moves nothing
  DEPRECATED_DraggerActuator* draggerActuator() const;
  void SetDraggerActuator(DEPRECATED_DraggerActuator* value);

  void ResetToStartDisplacement();
  void UpdateOriginFrame() override;
  void ClampLimits();
  void SetLimits(float min, float max);
  // The piece jumps to the displacement.
  void ForceDisplacement(float value);
  Vector3 CalculateLocalPositionFromDisplacement(float displacement) const;
  void SetActuatorTargetPosition(const Vector3& position);
  // The nearest whole unit (halves to even) inside the limits.
  float CalculateClosestUnitDisplacement(float displacement) const;
  float CalculateClosestUnitDisplacementFromPosition(const Vector3& localPosition) const;

  Vector3 GetAxisWS();
  Vector3 GetPlaneNormalLS() const;
  Vector3 GetPlaneNormalWS();
  Vector3 GetPlaneFirstAxisWS() { return GetAxisWS(); }
  Vector3 GetPlaneSecondAxisWS();
  Vector3 GetUnitPositionLS(float n) const;
  Vector3 GetUnitPositionWS(float n);
};

// Moves the piece to the local position the dragger asks for.
class DEPRECATED_DraggerActuator : public Actuator {
 public:
  Vector3 _targetPosition = Vector3::zero;  // local to the actuator's parent

  virtual void SetTargetPosition(const Vector3& target) { _targetPosition = target; }
  Vector3 GetTargetPosition() const { return _targetPosition; }
  void ForceTargetPosition(const Vector3& target);
};

// Takes its displacement from another legacy driver through a gear ratio, bouncing between its limits.
class DEPRECATED_DraggerGearedDriver : public DEPRECATED_DraggerDriver {
 public:
  InteractableUtil::GearMultiplierType gearMultiplierType = InteractableUtil::GearMultiplierType::FloatMultiplier;
  float gearedMultiplier = 1.0f;
  float gearMultiplierNumerator = 1.0f;    // authoring aid
  float gearMultiplierDenominator = 1.0f;  // authoring aid
  Ref<DEPRECATED_Driver> inputDriver;
  Ref<Actuator> inputActuator;

  void Update() override { UpdateGearedObjectTarget(); }

  void UpdateGearedObjectTarget();
  float GetDesiredDisplacement();
  // As the per-frame step, but the piece jumps; checkpoints call it.
  void ForceGearedObjectTarget();
};

// Jumps to the target at once.
class DEPRECATED_DraggerLinearActuator : public DEPRECATED_DraggerActuator {
 public:
  void SetTargetPosition(const Vector3& target) override;
};

// Follows the target through a critically damped spring on the fixed step.
class DEPRECATED_DraggerPhysicsActuator : public DEPRECATED_DraggerActuator {
 public:
  float followSpringConstant = 400.0f;
  float mass = 1.0f;
  Vector3 _previousVelocityLS = Vector3::zero;

  void FixedUpdate() override;
  static float CalculateCriticalDamping(float k, float m);
};

BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerDriver, (DEPRECATED_Driver),
                      (maxDisplacement, minDisplacement, axis, _currentDisplacement))
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerActuator, (Actuator), (_targetPosition))
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerGearedDriver, (DEPRECATED_DraggerDriver),
                      (gearMultiplierType, gearedMultiplier, gearMultiplierNumerator, gearMultiplierDenominator,
                       inputDriver, inputActuator))
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerLinearActuator, (DEPRECATED_DraggerActuator), ())
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerPhysicsActuator, (DEPRECATED_DraggerActuator),
                      (followSpringConstant, mass, _previousVelocityLS))
