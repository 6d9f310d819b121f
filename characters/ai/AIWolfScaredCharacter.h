#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "world/path/AStarPathfinder.h"

class AIWolfCharacter;
class CharacterLocomotion;

// Flees from any wolf that comes close: one face at a time, away from the side the wolf comes from.
class AIRunAwayFromWolfBehaviour : public AIBehaviour {
 public:
  enum class State { CHILLING = 0, RUNNINGAWAY = 1 };

  // The wolves are those of the scene as it is now, in scene order.
  AIRunAwayFromWolfBehaviour(AIWalkerCharacter* creature, CharacterLocomotion* locomotion, int distanceBeforePoo);

  void StepFrame() override;
  void SetState(State state) { _currentState = state; }
  State state() const { return _currentState; }
  // The first wolf, in scene order, whose path to the creature is shorter than the creature's distance.
  AIWolfCharacter* FindWolfChasingMe();
  // The face across the edge pointing along d, else the first side, else the second; never back.
  static NavFace* FindRunawayFace(const NavFace* face, Vector3 d);

 private:
  Vector3 DangerDirection(const AIWolfCharacter& wolf);

  Ref<AIWalkerCharacter> _creature;
  Ref<CharacterLocomotion> _characterLocomotion;
  int _distanceBeforePoo;
  State _currentState = State::CHILLING;
  std::vector<Ref<AIWolfCharacter>> _wolves;
};

// A creature on the simple locomotion that runs away from wolves.
class AIWolfScaredCharacter : public AIWalkerCharacter {
 public:
  static constexpr int RUN_AWAY_PRIORITY = 50;

  int distanceBeforePoo = 3;  // a wolf fewer path steps away than this is chasing

  void Start() override;
  AIRunAwayFromWolfBehaviour* runAwayBehaviour() const { return _runAwayBehaviour.get(); }

 private:
  std::unique_ptr<AIRunAwayFromWolfBehaviour> _runAwayBehaviour;
};

BOOST_DESCRIBE_STRUCT(AIWolfScaredCharacter, (AIWalkerCharacter), (distanceBeforePoo))
