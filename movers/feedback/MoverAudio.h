#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "movers/mover/MoverLimits.h"

class Mover;

// A mover's sound: a start event when it begins to move, a stop event when it rests, and the position,
// angle and speed game parameters kept current in between. Polls its mover once per frame.
class MoverAudio {
 public:
  static constexpr const char* DRAGGER_START = "dragger_default_A_start";
  static constexpr const char* DRAGGER_STOP = "dragger_default_A_stop";
  static constexpr const char* ROTATOR_START = "rotator_default_A_start";
  static constexpr const char* ROTATOR_STOP = "rotator_default_A_stop";
  static constexpr const char* SPEED_PARAMETER = "mover_speed";
  static constexpr const char* ANGLE_PARAMETER = "mover_angle";
  static constexpr const char* POSITION_PARAMETER = "mover_position";
  static constexpr const char* DIRECTION_SWITCH = "mover_direction";
  static constexpr const char* TOWARDS_MAX = "towards_max";
  static constexpr const char* TOWARDS_MIN = "towards_min";

  struct GlobalParameters {
    bool enableGlobalRTPCS = false;
    std::string globalSpeedParameter;
    std::string globalPositionParameter;
    std::string globalAngleParameter;
  };

  std::string startEvent;  // empty: the default for the mover's motion type
  std::string stopEvent;
  std::string speedParameter;
  std::string angleParameter;
  std::string positionParameter;
  bool mute = false;
  bool sendChangeDirectionSwitch = false;
  GlobalParameters globalParameters;
  float maxMoverSpeed = 35.0f;  // units per second that count as full speed

  // Sounds play on `instanceObject`, which is registered with the audio facade.
  void Initialise(Mover* mover, GameObject* instanceObject);
  void Tick();
  void StartMove();
  void EndMove();
  // Ends a start sound that is still playing.
  void StopAllSounds();
  void UpdatePosition();
  void UpdateSpeed();
  // On the object, and also globally under globalName when global parameters are enabled.
  void PostParameter(const std::string& name, const std::string& globalName, float value, GameObject* object);
  void SetUpDefaults();

  bool eventActive() const { return _eventActive; }

 private:
  bool _eventActive = false;
  float _previousSpeedDirection = 0.0f;
  Ref<Mover> _mover;
  Ref<GameObject> _instanceObject;
  MoverLimits::MotionType _moverMotionType = MoverLimits::MotionType::Translate;
};

BOOST_DESCRIBE_STRUCT(MoverAudio::GlobalParameters, (),
                      (enableGlobalRTPCS, globalSpeedParameter, globalPositionParameter, globalAngleParameter))
BOOST_DESCRIBE_STRUCT(MoverAudio, (),
                      (startEvent, stopEvent, speedParameter, angleParameter, positionParameter, mute,
                       sendChangeDirectionSwitch, globalParameters, maxMoverSpeed))
