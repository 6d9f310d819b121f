#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "characters/ai/AIWalkerCharacter.h"

// Walks straight on and turns only where it must: ahead, else the first side, else the second, else back.
class AICrowWalkBehaviour : public AIBehaviour {
 public:
  AICrowWalkBehaviour(AIWalkerCharacter* crow, BaseCharacterLocomotion* locomotion);

  void StepFrame() override;
  // False, leaving the outputs alone, when no edge of the face leads on.
  static bool FindNextFace(const NavFace* face, Vector3 direction, int permissions, NavFace*& nextFace,
                           Vector3& nextDirection);
  Vector3 travellingDirection() const { return _travellingDirection; }

 private:
  Ref<AIWalkerCharacter> _crow;
  Ref<BaseCharacterLocomotion> _charLoco;
  Vector3 _travellingDirection;
};

class AICrowCharacter : public AIWalkerCharacter {
 public:
  static constexpr int WALK_PRIORITY = 50;

  void Start() override;
  AICrowWalkBehaviour* crowWalkBehaviour() const { return _crowWalkBehaviour.get(); }

 private:
  std::unique_ptr<AICrowWalkBehaviour> _crowWalkBehaviour;
};

BOOST_DESCRIBE_STRUCT(AICrowCharacter, (AIWalkerCharacter), ())
