/*
 * Declares components that give legacy draggers and rotators their sounds. The dragger and rotator
 * versions share one shape: authored event and parameter names, two flags for interaction and
 * movement that run independently, and the last measured values. The getters expose those values
 * read-only, and the global component reads the dragger's through them to send them without an
 * object.
 */
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

class DEPRECATED_DraggerActuator;
class DEPRECATED_DraggerTouchDriver;
class DEPRECATED_RotatorActuator;
class DEPRECATED_RotatorDriver;
class DEPRECATED_RotatorTouchDriver;

// The sounds of a legacy dragger: interaction start and stop with the finger, movement start and stop with
// the piece's speed, and the position and speed as game parameters on its own object.
class DEPRECATED_DraggerAudio : public Component {
 public:
  // Scales the distance moved in one step, in local units, before it is clamped to 0 to 1.
  static constexpr float _speedMultiplier = 0.85f;
  // Compared with the scaled speed, so movement starts at about 0.00012 units per step.
  static constexpr float _minSpeedThreshold = 0.0001f;

  std::string interactionStartEvent;
  std::string interactionStopEvent;
  std::string movementStartEvent;
  std::string movementStopEvent;
  std::string speedParameter;
  std::string positionParameter;
  bool mute = false;

  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  bool interactionActive() const { return _interactionActive; }
  bool movementActive() const { return _movementActive; }
  // True when speed is measured in FixedUpdate rather than LateUpdate; readers of currentSpeed
  // should follow the same rhythm.
  bool isPhysicsActuator() const { return _isPhysicsActuator; }
  float positionNormalised() const { return _positionNormalised; }
  float currentSpeed() const { return _currentSpeed; }
  static std::string GetVectorString(const Vector3& v);

 private:
  void SpeedStep();

  Ref<DEPRECATED_DraggerTouchDriver> _draggerTouchDriver;
  Ref<DEPRECATED_DraggerActuator> _draggerActuator;
  // Set between the posted interaction start and stop events, so the two come in pairs.
  bool _interactionActive = false;
  // The same for movement. It can outlast the interaction, as a piece may still move after the
  // finger has left.
  bool _movementActive = false;
  // The actuator's local position at the last step; movement of its parent therefore makes no
  // sound.
  Vector3 _previousPosition;
  Vector3 _currentPosition;
  bool _isPhysicsActuator = false;
  // Updated only while a touch is active; it holds the last value afterwards.
  float _positionNormalised = 0.0f;
  float _currentSpeed = 0.0f;
};

// Sends a dragger audio's position and speed as global game parameters.
class DEPRECATED_DraggerGlobalAudio : public Component {
 public:
  // The source of both values; when it is not set, nothing is sent.
  Ref<DEPRECATED_DraggerAudio> draggerAudio;
  std::string positionParameter;
  std::string speedParameter;

  void LateUpdate() override;
  void FixedUpdate() override;
};

// The sounds of a legacy rotator, as the dragger's, with its angle as a further game parameter.
class DEPRECATED_RotatorAudio : public Component {
 public:
  // Applies to degrees turned in one step, hence its different size from the dragger's.
  static constexpr float _speedMultiplier = 0.075f;
  // Corresponds to about 0.053 degrees per step, though SpeedStep already counts turns below about
  // 0.16 degrees as none.
  static constexpr float _minSpeedThreshold = 0.004f;

  std::string interactionStartEvent;
  std::string interactionStopEvent;
  std::string rotationStartEvent;
  std::string rotationStopEvent;
  std::string speedParameter;
  std::string angleParameter;
  std::string positionParameter;
  bool mute = false;

  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  bool interactionActive() const { return _interactionActive; }
  bool movementActive() const { return _movementActive; }
  bool isPhysicsActuator() const { return _isPhysicsActuator; }
  float currentAngle() const { return _currentAngle; }
  float positionNormalised() const { return _positionNormalised; }
  float currentSpeed() const { return _currentSpeed; }
  static std::string GetVectorString(const Vector3& v) { return DEPRECATED_DraggerAudio::GetVectorString(v); }

 private:
  void SpeedStep();

  Ref<DEPRECATED_RotatorTouchDriver> _rotatorTouchDriver;
  Ref<DEPRECATED_RotatorDriver> _rotatorDriver;
  Ref<DEPRECATED_RotatorActuator> _rotatorActuator;
  bool _interactionActive = false;
  bool _movementActive = false;
  // Identity until Start copies in the actuator's local rotation, if there is an actuator.
  Quaternion _previousRotation = Quaternion::identity;
  Quaternion _currentRotation = Quaternion::identity;
  bool _isPhysicsActuator = false;
  // The angle brought into one turn, in degrees, not the driver's running angle.
  float _currentAngle = 0.0f;
  // Between the limits when rotation is limited, otherwise the part of one turn.
  float _positionNormalised = 0.0f;
  float _currentSpeed = 0.0f;
};

// Only the authored members are described; the running state is left out and is built up again
// from Start.
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerAudio, (),
                      (interactionStartEvent, interactionStopEvent, movementStartEvent, movementStopEvent,
                       speedParameter, positionParameter, mute))
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerGlobalAudio, (), (draggerAudio, positionParameter, speedParameter))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorAudio, (),
                      (interactionStartEvent, interactionStopEvent, rotationStartEvent, rotationStopEvent,
                       speedParameter, angleParameter, positionParameter, mute))
