/*
 * Alternates between walking to a randomly drawn face and waiting for a random time, driven by one
 * timer in Update. Stopping is noticed by polling the locomotion, so an interrupted walk leads to
 * a pause just as an arrival does.
 */
#include "characters/ai/WalkToRandomNav.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFaceHolder.h"

void WalkToRandomNav::Start() {
  if (NavInput* input = NavInput::Instance(); input != nullptr && character.get() != nullptr)
    input->UnregisterCharacterForInput(character.get());
  _timer = 0.0f;
}

void WalkToRandomNav::Update() {
  AICharacter* walker = character.get();
  const BaseCharacterLocomotion* locomotion = walker != nullptr ? walker->baseCharLocomotion.get() : nullptr;
  if (_state == State::Walking) {
    if (locomotion == nullptr || !locomotion->isMoving()) {
      _state = State::Stopped;
      _timer = 0.0f;
      _waitTime = Random::Range(minWaitTime, maxWaitTime);
    }
  } else if (_timer > _waitTime) {
    // With nowhere else to go it waits again instead of drawing for ever.
    if (NavFace* face = GetRandomFace(); face != nullptr && walker != nullptr) {
      walker->NavigateTo(face);
      _state = State::Walking;
    } else {
      _timer = 0.0f;
      _waitTime = Random::Range(minWaitTime, maxWaitTime);
    }
  }
  _timer += Time::deltaTime();
}

NavFace* WalkToRandomNav::GetRandomFace() {
  const Transform* container = navContainer.get();
  const AICharacter* walker = character.get();
  if (container == nullptr) return nullptr;
  const BaseCharacterLocomotion* locomotion = walker != nullptr ? walker->baseCharLocomotion.get() : nullptr;
  const NavFace* standing = locomotion != nullptr ? locomotion->currentFace() : nullptr;
  _eligible.clear();
  // A face named by two holders is listed twice and so is twice as likely to be drawn.
  for (const NavFaceHolder* holder : container->gameObject()->GetComponentsInChildren<NavFaceHolder>())
    if (NavFace* face = holder->navFace(); face != nullptr && face != standing) _eligible.push_back(face);
  if (_eligible.empty()) return nullptr;
  // The upper bound must be exclusive: with 4 faces the valid indices are 0 to 3.
  return _eligible[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_eligible.size())))];
}

// Disabling the component matters as much as the stop, since Update would otherwise send the
// character off again.
void WalkToRandomNav::StopAllWalking() {
  if (AICharacter* walker = character.get()) walker->Stop();
  SetEnabled(false);
}
