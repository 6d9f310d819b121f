#pragma once

#include <boost/describe/class.hpp>

#include "characters/sensors/CharacterNavSearch.h"
#include "logic/sensors/Sensor.h"

// Met when a character stands on, or is stepping onto, a face of the active geometry under a transform.
class CharacterOnNavSensor : public GameLogic::Sensor {
 public:
  Ref<Transform> transformToSearch;

  bool AreConditionsMet() override;
  // On its current face, or moving with the face at the end of its step.
  static bool CheckFaceForCharacter(const BaseCharacterLocomotion* character, const NavFace* face);

 private:
  CharacterNavSearch _search;
};

BOOST_DESCRIBE_STRUCT(CharacterOnNavSensor, (), (transformToSearch))
