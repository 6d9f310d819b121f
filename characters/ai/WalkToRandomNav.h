#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "characters/ai/AICharacter.h"
#include "core/Prelude.h"

// Sends a character to random faces under a container, pausing a random while between walks. It takes the
// character off tap input when it starts.
class WalkToRandomNav : public Component {
 public:
  enum class State { Stopped = 0, Walking = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(State, Stopped, Walking)

  Ref<AICharacter> character;
  Ref<Transform> navContainer;  // its nav-face holders are the destinations
  float minWaitTime = 3.0f;     // seconds
  float maxWaitTime = 5.0f;

  void Start() override;
  void Update() override;

  // Drawn evenly among the holders' faces other than the one the character stands on; none when there is none.
  NavFace* GetRandomFace();
  void StopAllWalking();

  State state() const { return _state; }
  float waitTime() const { return _waitTime; }

 private:
  State _state = State::Stopped;
  float _timer = 0.0f;
  float _waitTime = 0.0f;
  std::vector<NavFace*> _eligible;
};

BOOST_DESCRIBE_STRUCT(WalkToRandomNav, (), (character, navContainer, minWaitTime, maxWaitTime))
