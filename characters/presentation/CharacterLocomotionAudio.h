#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"

class NavFace;
class SubtractedCharacterLocomotion;

// Footsteps of a walking character: start and stop events by kind of movement, and the walking-surface
// switch set from the face it walks onto. Runs after all per-frame updates, once the locomotion has moved.
class CharacterLocomotionAudio : public Component {
 public:
  enum class MovementAudioType { Walk = 0, LadderUp = 1, LadderDown = 2, StairsUp = 3, StairsDown = 4 };
  static constexpr int MOVEMENT_TYPE_COUNT = 5;

  std::string audioFaceTypeSwitchGroup = "fs_surface_type";
  std::string walkStartEvent;
  std::string walkStopEvent;
  std::string ladderUpStartEvent;
  std::string ladderUpStopEvent;
  std::string ladderDownStartEvent;
  std::string ladderDownStopEvent;
  std::string stairsUpStartEvent;
  std::string stairsUpStopEvent;
  std::string stairsDownStartEvent;
  std::string stairsDownStopEvent;

  void Start() override;
  void LateUpdate() override;

  bool mute() const { return _mute; }
  // Muting stops every footstep; unmuting while walking starts the current one again.
  void SetMute(bool value);

  void SendStopEvents();
  void SendStartEvents();
  MovementAudioType CalculateCurrentMovementType() const;
  void SetAudioSwitchBasedOnFaceAudioType(const NavFace& face);

 private:
  static int Index(MovementAudioType type) { return static_cast<int>(type); }

  std::array<std::string, MOVEMENT_TYPE_COUNT> _startEvents;
  std::array<std::string, MOVEMENT_TYPE_COUNT> _stopEvents;
  Ref<SubtractedCharacterLocomotion> _character;
  bool _isMoving = false;  // start events are sounding
  MovementAudioType _currentMovementType = MovementAudioType::Walk;
  const NavFace* _previousDestinationFace = nullptr;  // compared only, never read through
  bool _passedHalfwayOfThisStep = false;
  bool _firstUpdate = false;
  bool _mute = false;
};

BOOST_DESCRIBE_STRUCT(CharacterLocomotionAudio, (),
                      (audioFaceTypeSwitchGroup, walkStartEvent, walkStopEvent, ladderUpStartEvent, ladderUpStopEvent,
                       ladderDownStartEvent, ladderDownStopEvent, stairsUpStartEvent, stairsUpStopEvent,
                       stairsDownStartEvent, stairsDownStopEvent))
