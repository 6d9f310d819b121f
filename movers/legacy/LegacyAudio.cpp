/*
 * Turns the state of legacy draggers and rotators into sound events and game parameters. Start
 * follows the touch driver on the same object to its driver and on to the actuator. LateUpdate
 * then watches the touch for interaction start and stop, while SpeedStep compares the actuator's
 * local pose with the last one for movement start and stop. SpeedStep runs from LateUpdate or, for
 * physics actuators, from FixedUpdate, never from both. The global component has no measurements
 * of its own and passes on what a dragger audio last worked out.
 */
#include "movers/legacy/LegacyAudio.h"

#include <cmath>

#include "engine/core/ToText.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/LegacyTouchDrivers.h"
#include "movers/legacy/RotatorDriver.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

// (value - min) / (max - min), or 0 when the range is empty, so no NaN reaches the sound engine.
float Normalised(float value, float min, float max) { return max != min ? (value - min) / (max - min) : 0.0f; }

}  // namespace

// --- dragger

void DEPRECATED_DraggerAudio::Start() {
  // Each link may be missing: without a touch driver LateUpdate returns early, and without an
  // actuator SpeedStep does.
  _draggerTouchDriver = gameObject()->GetComponent<DEPRECATED_DraggerTouchDriver>();
  const DEPRECATED_DraggerTouchDriver* touch = _draggerTouchDriver.get();
  const DEPRECATED_DraggerDriver* driver = touch != nullptr ? touch->draggerDriver.get() : nullptr;
  _draggerActuator = driver != nullptr ? driver->draggerActuator() : nullptr;
  if (const DEPRECATED_DraggerActuator* a = _draggerActuator.get()) {
    // Both positions start equal, so the first step does not take the rest position for a jump
    // from the origin.
    _currentPosition = _previousPosition = a->transform()->localPosition();
    // Decided once here; it picks which update measures speed from then on.
    _isPhysicsActuator = dynamic_cast<const DEPRECATED_DraggerPhysicsActuator*>(a) != nullptr;
  }
  _currentSpeed = 0.0f;
}

void DEPRECATED_DraggerAudio::LateUpdate() {
  if (mute) return;
  const DEPRECATED_DraggerTouchDriver* touch = _draggerTouchDriver.get();
  if (touch == nullptr) return;
  // The flag makes this fire once per touch rather than once per frame.
  if (!_interactionActive && touch->touchActive) {
    AudioEventManager::PostEvent(interactionStartEvent, gameObject());
    _interactionActive = true;
  }
  // Not an else of the test above, so the frame that posts the start event also sends the first
  // position.
  if (_interactionActive) {
    if (touch->touchActive) {
      if (const DEPRECATED_DraggerDriver* d = touch->draggerDriver.get()) {
        // With limits -2 and 2, a displacement of 1 gives (1 + 2) / 4 = 0.75.
        _positionNormalised = Normalised(d->currentDisplacement(), d->minDisplacement, d->maxDisplacement);
        AudioEventManager::PostRTPC(positionParameter, _positionNormalised, gameObject());
      }
    } else {
      AudioEventManager::PostEvent(interactionStopEvent, gameObject());
      _interactionActive = false;
    }
  }
  if (!_isPhysicsActuator) SpeedStep();
}

void DEPRECATED_DraggerAudio::FixedUpdate() {
  // Physics pieces are measured once per fixed step; measured per frame, a frame with no step
  // before it could read as a standstill and end the movement sound.
  if (_isPhysicsActuator) SpeedStep();
}

void DEPRECATED_DraggerAudio::SpeedStep() {
  const DEPRECATED_DraggerActuator* a = _draggerActuator.get();
  if (a == nullptr) return;
  _currentPosition = a->transform()->localPosition();
  // Distance per step, not per second: 0.1 units gives 0.085, and about 1.18 units or more gives
  // the full 1.
  _currentSpeed = Mathf::Clamp01(Vector3::Distance(_currentPosition, _previousPosition) * _speedMultiplier);
  if (!_movementActive && _currentSpeed >= _minSpeedThreshold) {
    AudioEventManager::PostEvent(movementStartEvent, gameObject());
    _movementActive = true;
  }
  // Tested after the start above, so the step that starts the movement also posts its speed. The
  // step that falls below the threshold posts the stop event and no speed.
  if (_movementActive) {
    if (_currentSpeed < _minSpeedThreshold) {
      AudioEventManager::PostEvent(movementStopEvent, gameObject());
      _movementActive = false;
    } else {
      AudioEventManager::PostRTPC(speedParameter, _currentSpeed, gameObject());
    }
  }
  // Moved on at every step, so slow drift below the threshold does not add up into a start.
  _previousPosition = _currentPosition;
}

std::string DEPRECATED_DraggerAudio::GetVectorString(const Vector3& v) {
  return ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z);
}

void DEPRECATED_DraggerGlobalAudio::LateUpdate() {
  const DEPRECATED_DraggerAudio* audio = draggerAudio.get();
  if (audio == nullptr) return;
  // Sent only during an interaction; when it ends, no closing value follows.
  if (audio->interactionActive()) AudioEventManager::PostRTPCGlobal(positionParameter, audio->positionNormalised());
  // Follows the same split as SpeedStep, so a speed is forwarded from the kind of update that
  // measured it.
  if (!audio->isPhysicsActuator() && audio->movementActive())
    AudioEventManager::PostRTPCGlobal(speedParameter, audio->currentSpeed());
}

void DEPRECATED_DraggerGlobalAudio::FixedUpdate() {
  const DEPRECATED_DraggerAudio* audio = draggerAudio.get();
  if (audio != nullptr && audio->isPhysicsActuator() && audio->movementActive())
    AudioEventManager::PostRTPCGlobal(speedParameter, audio->currentSpeed());
}

// --- rotator

void DEPRECATED_RotatorAudio::Start() {
  _rotatorTouchDriver = gameObject()->GetComponent<DEPRECATED_RotatorTouchDriver>();
  const DEPRECATED_RotatorTouchDriver* touch = _rotatorTouchDriver.get();
  // Kept from Start on, unlike the dragger's driver, which is read through the touch driver each
  // frame.
  _rotatorDriver = touch != nullptr ? touch->rotatorDriver.get() : nullptr;
  const DEPRECATED_RotatorDriver* driver = _rotatorDriver.get();
  _rotatorActuator = driver != nullptr ? driver->rotatorActuator() : nullptr;
  if (const DEPRECATED_RotatorActuator* a = _rotatorActuator.get()) {
    _currentRotation = _previousRotation = a->transform()->localRotation();
    _isPhysicsActuator = dynamic_cast<const DEPRECATED_RotatorPhysicsActuator*>(a) != nullptr;
  }
  _currentSpeed = 0.0f;
}

void DEPRECATED_RotatorAudio::LateUpdate() {
  if (mute) return;
  const DEPRECATED_RotatorTouchDriver* touch = _rotatorTouchDriver.get();
  if (touch == nullptr) return;
  if (!_interactionActive && touch->touchActive) {
    AudioEventManager::PostEvent(interactionStartEvent, gameObject());
    _interactionActive = true;
  }
  if (_interactionActive) {
    if (touch->touchActive) {
      if (const DEPRECATED_RotatorDriver* d = _rotatorDriver.get()) {
        const float angle = d->currentAngle();
        const float turn = std::fmod(angle, 360.0f);
        // Brings the angle into one turn: 450 gives 90, and -90 gives 360 - 90 = 270.
        _currentAngle = angle < 0.0f ? 360.0f - std::fabs(turn) : turn;
        // A limited rotator is placed between its limits by its unwrapped angle, so limits of 0
        // and 720 put 540 at 0.75. Without limits the position is the part of one turn: 270 gives
        // 0.75.
        _positionNormalised =
            d->limitRotation ? Normalised(angle, d->minimumLimit, d->maximumLimit) : _currentAngle / 360.0f;
        AudioEventManager::PostRTPC(angleParameter, _currentAngle, gameObject());
        AudioEventManager::PostRTPC(positionParameter, _positionNormalised, gameObject());
      }
    } else {
      AudioEventManager::PostEvent(interactionStopEvent, gameObject());
      _interactionActive = false;
    }
  }
  if (!_isPhysicsActuator) SpeedStep();
}

void DEPRECATED_RotatorAudio::FixedUpdate() {
  if (_isPhysicsActuator) SpeedStep();
}

void DEPRECATED_RotatorAudio::SpeedStep() {
  const DEPRECATED_RotatorActuator* a = _rotatorActuator.get();
  if (a == nullptr) return;
  _currentRotation = a->transform()->localRotation();
  // A dot product this near 1 means the rotations lie less than about 0.16 degrees apart; that
  // counts as no turn, which keeps rounding noise from sounding as movement.
  const bool same = Quaternion::Dot(_previousRotation, _currentRotation) > 1.0f - 0.000001f;
  const float angle = same ? 0.0f : Quaternion::Angle(_previousRotation, _currentRotation);
  // Degrees per step: a turn of 4 degrees gives 0.3, and about 13.3 degrees or more gives 1.
  _currentSpeed = Mathf::Clamp01(angle * _speedMultiplier);
  if (!_movementActive && _currentSpeed >= _minSpeedThreshold) {
    AudioEventManager::PostEvent(rotationStartEvent, gameObject());
    _movementActive = true;
  }
  if (_movementActive) {
    if (_currentSpeed < _minSpeedThreshold) {
      AudioEventManager::PostEvent(rotationStopEvent, gameObject());
      _movementActive = false;
    } else {
      AudioEventManager::PostRTPC(speedParameter, _currentSpeed, gameObject());
    }
  }
  // As with the dragger, each step is measured against the one just before it.
  _previousRotation = _currentRotation;
}
