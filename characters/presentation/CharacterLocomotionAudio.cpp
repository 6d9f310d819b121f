/*
 * Turns the state of the locomotion into audio events posted on this object. Each LateUpdate works
 * out the kind of movement, compares it with the last one and with whether start events are
 * sounding, and posts the stops and starts that bridge the difference. The surface switch follows
 * a separate path, driven by the progress of the current step. Start has to run first, since it
 * fills the event tables and finds the locomotion.
 */
#include "characters/presentation/CharacterLocomotionAudio.h"

#include <boost/describe/enum_to_string.hpp>

#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/logging/D.h"
#include "presentation/audio/AudioEventManager.h"

using Type = CharacterLocomotionAudio::MovementAudioType;

void CharacterLocomotionAudio::Start() {
  // Both tables are indexed by MovementAudioType, so their order must follow the enum: LadderDown
  // is 2 and picks the third entry. The names are copied, so later edits to the fields have no
  // effect.
  _startEvents = {walkStartEvent, ladderUpStartEvent, ladderDownStartEvent, stairsUpStartEvent, stairsDownStartEvent};
  _stopEvents = {walkStopEvent, ladderUpStopEvent, ladderDownStopEvent, stairsUpStopEvent, stairsDownStopEvent};
  _character = GetComponent<SubtractedCharacterLocomotion>();
  if (_character.get() == nullptr)
    D::Error("Audio", "Footsteps need a step-path locomotion on the same object; none found", gameObject());
}

void CharacterLocomotionAudio::SetMute(bool value) {
  if (value == _mute) return;
  _mute = value;
  const SubtractedCharacterLocomotion* character = _character.get();
  if (_mute)
    SendStopEvents();
  else if (!_isMoving && character != nullptr && character->isMoving())
    SendStartEvents();
}

// Posts the stop event of all five kinds, so it does not matter which one was started.
void CharacterLocomotionAudio::SendStopEvents() {
  _isMoving = false;
  for (const std::string& event : _stopEvents) AudioEventManager::PostEvent(event, gameObject());
}

void CharacterLocomotionAudio::SendStartEvents() {
  _isMoving = true;
  AudioEventManager::PostEvent(_startEvents[static_cast<std::size_t>(Index(_currentMovementType))], gameObject());
}

// Falls back to Walk without a locomotion or a face. On ladders and stairs the direction comes
// from the two edges of the step.
CharacterLocomotionAudio::MovementAudioType CharacterLocomotionAudio::CalculateCurrentMovementType() const {
  const SubtractedCharacterLocomotion* character = _character.get();
  if (character == nullptr) return Type::Walk;
  const LocoStep& step = character->currentStep();
  const NavFace* face = step.currentFace();
  if (face == nullptr) return Type::Walk;
  const bool up = character->GoingUp(step.start.edge, step.end.edge);
  switch (face->navFaceType) {
    case NavFace::NavFaceType::Ladder:
      return up ? Type::LadderUp : Type::LadderDown;
    case NavFace::NavFaceType::Stairs:
      return up ? Type::StairsUp : Type::StairsDown;
    case NavFace::NavFaceType::Flat:
      break;
  }
  return Type::Walk;
}

void CharacterLocomotionAudio::SetAudioSwitchBasedOnFaceAudioType(const NavFace& face) {
  const char* name = boost::describe::enum_to_string(face.navAudioType, "Default");
  AudioEventManager::SetSwitch(audioFaceTypeSwitchGroup, name, gameObject());
}

void CharacterLocomotionAudio::LateUpdate() {
  const SubtractedCharacterLocomotion* character = _character.get();
  if (_mute || character == nullptr) return;
  if (!_firstUpdate) {
    // The first pass only takes a baseline of kind and surface and posts no start event; a moving
    // character gets that from the next update.
    _firstUpdate = true;
    _currentMovementType = CalculateCurrentMovementType();
    if (const NavFace* face = character->currentFace()) SetAudioSwitchBasedOnFaceAudioType(*face);
    return;
  }
  const Type previous = _currentMovementType;
  _currentMovementType = CalculateCurrentMovementType();
  if (_isMoving) {
    if (!character->isMoving()) {
      SendStopEvents();
    } else if (previous != _currentMovementType) {
      // A change of kind in mid-walk, say from Walk to StairsUp, stops just the old kind and
      // leaves _isMoving true.
      AudioEventManager::PostEvent(_stopEvents[static_cast<std::size_t>(Index(previous))], gameObject());
      AudioEventManager::PostEvent(_startEvents[static_cast<std::size_t>(Index(_currentMovementType))], gameObject());
    }
  } else if (character->isMoving()) {
    SendStartEvents();
  }
  if (!character->isMoving()) return;
  // The surface changes once per step, at its halfway point, and only between differently sounding faces.
  const LocoStep& step = character->currentStep();
  if (step.end.face != _previousDestinationFace) {
    _previousDestinationFace = step.end.face;
    _passedHalfwayOfThisStep = false;
  }
  if (_passedHalfwayOfThisStep || step.progress <= 0.5f) return;
  // Set before the faces are compared, so a step between faces that sound alike also uses up its
  // one check. The test above is strict: progress 0.5 still waits, 0.51 goes through.
  _passedHalfwayOfThisStep = true;
  if (step.start.face != nullptr && step.end.face != nullptr &&
      step.start.face->navAudioType != step.end.face->navAudioType)
    SetAudioSwitchBasedOnFaceAudioType(*step.end.face);
}
