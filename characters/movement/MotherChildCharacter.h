#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"

class SequentialMovement;
class CharacterStayOnFaceMovement;

// An earlier design of the mother and child, kept loadable so scene data naming it still loads: settings
// only, nothing in play drives it.
class MotherChildCharacter : public BaseCharacterLocomotion {
 public:
  float duration = 0.3f;
  bool isParent = false;
  int moveCloserNavPermissions = 0;
  bool moveCloserToMother = false;

 private:
  Ref<MotherChildCharacter> _childCharacter;
  Ref<MotherChildCharacter> _parentCharacter;
  std::shared_ptr<SequentialMovement> _movementSequence;
  std::shared_ptr<CharacterStayOnFaceMovement> _defaultMovement;
  Quaternion _fromRotation;
  Quaternion _toRotation;
  std::vector<PathStep> _lastPath;
};

BOOST_DESCRIBE_STRUCT(MotherChildCharacter, (BaseCharacterLocomotion),
                      (duration, isParent, moveCloserNavPermissions, moveCloserToMother))
