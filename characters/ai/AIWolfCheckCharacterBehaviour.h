#pragma once

#include <boost/describe/enum.hpp>
#include <vector>

#include "characters/ai/AIBehaviour.h"
#include "core/Prelude.h"
#include "world/nav/NavFace.h"
#include "world/path/AStarPathfinder.h"

class AIWolfCharacter;
class CharacterLocomotion;

// The wolf's watch and chase. Running from construction and never finished; the wolf moves one face at a
// time through its own NavigateTo, so this behaviour resumes each time the walk-to has finished a step.
class AIWolfCheckCharacterBehaviour : public AIBehaviour {
 public:
  enum class State { LOOKING = 0, ALERTED = 1, CHARGING = 2, FOLLOWING = 3, LOST = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(State, LOOKING, ALERTED, CHARGING, FOLLOWING, LOST)

  float chargeSpeed = 3.0f;
  float waitTimeInAlerted = 1.0f;

  // The possible prey are the simple locomotions of the scene, other than wolves, as they are now.
  AIWolfCheckCharacterBehaviour(AIWolfCharacter* wolf, CharacterLocomotion* locomotion, float charge, float wait);

  void StepFrame() override;
  void SetState(State state);
  void SetStanding(bool standing);
  void UpdateCheckFaces();
  static Vector3 CalculateCanonicalDirection(const Vector3& v);

  State state() const { return _currentState; }
  const std::vector<NavFace*>& facesInFront() const { return _facesInFront; }
  CharacterLocomotion* followingCharacter() const { return _followingCharacter.get(); }
  NavFace* lastValidCharacterFace() const { return _lastValidCharacterFace.get(); }

 private:
  void Look();
  void Charge();
  void Follow();
  void GoBackToLastValidFace();
  // The path from the wolf's face to the prey's, and whether a direct link from the prey's face to the
  // wolf's is one the wolf may use.
  bool QueryPrey(bool& linked);
  bool QueryPath(NavFace* to);

  Ref<AIWolfCharacter> _wolf;
  Ref<CharacterLocomotion> _wolfLoco;
  State _currentState = State::LOOKING;
  std::vector<Ref<CharacterLocomotion>> _characters;
  std::vector<NavFace*> _facesInFront;
  Ref<CharacterLocomotion> _followingCharacter;
  NavFaceHandle _lastValidCharacterFace;
  float _timeInAlerted = 0.0f;
  std::vector<AStarPathfinder::PathStep> _path;
};
