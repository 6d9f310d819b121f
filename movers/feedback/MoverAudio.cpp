/*
 * Turns a mover's motion into audio events and parameters. Initialise binds the mover and fills in
 * the names left empty, then Tick polls. When the mover begins to move, the start event goes out
 * and _eventActive is set; position and speed are then posted on each unmuted Tick until the mover
 * rests and the stop event clears the flag. The motion type decides whether displacement or angle
 * is reported.
 */
#include "movers/feedback/MoverAudio.h"

#include <cmath>

#include "movers/mover/Mover.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

// A zero range would post NaN to the audio engine.
float Ratio(float numerator, float denominator) { return denominator != 0.0f ? numerator / denominator : 0.0f; }

}  // namespace

void MoverAudio::Initialise(Mover* mover, GameObject* instanceObject) {
  _mover = mover;
  _instanceObject = instanceObject;
  // Read once and kept, so a later change to the mover's limits does not switch the type here. It
  // has to come before SetUpDefaults, which picks the event names by it.
  if (mover != nullptr) _moverMotionType = mover->limits.motionType;
  AudioEventManager::RegisterObject(instanceObject);
  SetUpDefaults();
}

// Fills only empty names, so authored ones survive. The global parameter names get no default.
void MoverAudio::SetUpDefaults() {
  const bool rotates = _moverMotionType == MoverLimits::MotionType::Rotate;
  if (startEvent.empty()) startEvent = rotates ? ROTATOR_START : DRAGGER_START;
  if (stopEvent.empty()) stopEvent = rotates ? ROTATOR_STOP : DRAGGER_STOP;
  if (speedParameter.empty()) speedParameter = SPEED_PARAMETER;
  if (angleParameter.empty()) angleParameter = ANGLE_PARAMETER;
  if (positionParameter.empty()) positionParameter = POSITION_PARAMETER;
}

void MoverAudio::Tick() {
  if (mute) return;
  const Mover* mover = _mover.get();
  if (mover == nullptr) return;
  // No return follows, so the Tick that starts the sound also posts its first position and speed.
  if (!_eventActive && mover->IsMoving()) StartMove();
  if (!_eventActive) return;
  if (!mover->IsMoving()) {
    EndMove();
    return;
  }
  UpdatePosition();
  UpdateSpeed();
}

void MoverAudio::StartMove() {
  AudioEventManager::PostEvent(startEvent, _instanceObject.get());
  _eventActive = true;
}

void MoverAudio::EndMove() {
  AudioEventManager::PostEvent(stopEvent, _instanceObject.get());
  _eventActive = false;
  // UpdateSpeed no longer runs once the flag is clear, so without this the parameter would keep
  // the last moving speed.
  PostParameter(speedParameter, globalParameters.globalSpeedParameter, 0.0f, _instanceObject.get());
}

void MoverAudio::StopAllSounds() {
  // The check keeps each stop paired with a start, so repeated calls post nothing more.
  if (_eventActive) EndMove();
}

void MoverAudio::UpdatePosition() {
  const Mover* mover = _mover.get();
  if (mover == nullptr) return;
  const MoverLimits& limits = mover->limits;
  const MoverMotionInfo& motion = mover->motionInfo;
  GameObject* object = _instanceObject.get();
  if (_moverMotionType == MoverLimits::MotionType::Translate) {
    // A displacement of 0 with a minimum of -1 and a range of 4 posts (0 + 1) / 4 = 0.25.
    PostParameter(positionParameter, globalParameters.globalPositionParameter,
                  Ratio(motion.CurrentDisplacement - limits.minDisplacement, limits.GetDisplacementRange()), object);
    return;
  }
  // fmod keeps the sign of the angle, so negative angles are counted back from a full turn: 450
  // posts 90, and -90 posts 360 - 90 = 270.
  const float remainder = std::fmod(motion.CurrentAngle, 360.0f);
  const float angle = motion.CurrentAngle >= 0.0f ? remainder : 360.0f - std::fabs(remainder);
  PostParameter(angleParameter, globalParameters.globalAngleParameter, angle, object);
  // Without limits there is no range to take a fraction of, so such a rotator posts its angle
  // alone.
  if (limits.limitRotation)
    PostParameter(positionParameter, globalParameters.globalPositionParameter,
                  Ratio(motion.CurrentAngle - limits.minAngle, limits.GetAngleRange()), object);
}

void MoverAudio::UpdateSpeed() {
  Mover* mover = _mover.get();
  if (mover == nullptr) return;
  const bool translates = _moverMotionType == MoverLimits::MotionType::Translate;
  const float momentum =
      translates ? mover->motionInfo.GetTranslationMomentum() : mover->motionInfo.GetRotationalMomentum();
  const float fullSpeed = translates ? maxMoverSpeed : mover->limits.maxAngularVelocity;
  GameObject* object = _instanceObject.get();
  // The sign is dropped because the switch below carries the direction. With a full speed of 35, a
  // momentum of -17.5 posts 0.5, and anything faster than 35 posts 1.
  PostParameter(speedParameter, globalParameters.globalSpeedParameter,
                Mathf::Clamp01(Ratio(std::fabs(momentum), fullSpeed)), object);
  if (!sendChangeDirectionSwitch) return;
  // The previous direction starts at 0, so the first update always sets the switch.
  const float direction = momentum < 0.0f ? -1.0f : 1.0f;
  // The switch is sent only when the direction changes, and a momentum of exactly 0 counts as
  // towards the maximum. The last direction is kept between moves, so a new move the same way
  // sends nothing.
  if (direction == _previousSpeedDirection) return;
  AudioEventManager::SetSwitch(DIRECTION_SWITCH, direction < 0.0f ? TOWARDS_MIN : TOWARDS_MAX, object);
  _previousSpeedDirection = direction;
}

void MoverAudio::PostParameter(const std::string& name, const std::string& globalName, float value,
                               GameObject* object) {
  AudioEventManager::PostRTPC(name, value, object);
  if (globalParameters.enableGlobalRTPCS) AudioEventManager::PostRTPCGlobal(globalName, value);
}
