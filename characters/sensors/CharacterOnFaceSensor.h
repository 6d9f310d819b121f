#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "logic/sensors/Sensor.h"
#include "world/nav/NavFaceHolder.h"

// Met when a character stands on one face: the face of its holder, or without one the face nearest the
// sensor. The face and the characters are fixed when the sensor starts.
class CharacterOnFaceSensor : public GameLogic::Sensor {
 public:
  Ref<NavFaceHolder> overrideNavFaceHolder;  // none: the first holder under the sensor
  Ref<BaseCharacterLocomotion> onlyForCharacter;
  bool autoStopCharacter = true;
  bool checkWithPosition = false;
  float tolerance = 0.001f;  // squared distance
  bool requireCharacterNotMoving = false;

  void Start() override;
  bool AreConditionsMet() override;
  // Characters on the face stop at the end of the step they are on.
  void TriggerOn() override;

  bool CharacterOnFace(const BaseCharacterLocomotion* character) const;
  NavFace* face() const { return _face; }

 private:
  NavFace* _face = nullptr;
  std::vector<Ref<BaseCharacterLocomotion>> _characters;
};

BOOST_DESCRIBE_STRUCT(CharacterOnFaceSensor, (), (overrideNavFaceHolder, onlyForCharacter, autoStopCharacter,
                                                  checkWithPosition, tolerance, requireCharacterNotMoving))
