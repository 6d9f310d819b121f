#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/motion/SnapMotion.h"

class Mover;

// The turning part of a mover: held by a driver, snapping to a notch, or at rest.
class MoverRotator {
 public:
  enum class State { Rest = 0, Controlled = 1, Snapping = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(State, Rest, Controlled, Snapping)

  SnapMotion snapMotion{true, 0.0f, 360.0f, 90.0f};

  void SetMover(Mover* mover) { _mover = mover; }

  // Turns the piece at once; nothing is clamped or wrapped.
  void SetRotationToAngle(float degrees);
  void StartControl() { _state = State::Controlled; }
  void ForceRest() { _state = State::Rest; }
  // Snaps from the current angle with the rotation momentum.
  void EndControl();
  // Limited rotation snaps within minAngle..maxAngle; otherwise on the full circle, wrapping.
  void StartSnapMotion(SnapMotion& motion, float position, float velocity);
  void Tick(float deltaTime);

  State CurrentState() const { return _state; }
  bool IsMoving() const { return _state != State::Rest; }
  bool IsControlled() const { return _state == State::Controlled; }

 private:
  Mover* _mover = nullptr;
  State _state = State::Rest;
};

BOOST_DESCRIBE_STRUCT(MoverRotator, (), (snapMotion))
