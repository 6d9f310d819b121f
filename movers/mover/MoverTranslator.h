#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/motion/SnapMotion.h"
#include "movers/motion/WobbleMotion.h"

class Mover;

// The sliding part of a mover: held by a driver, snapping to a notch, wobbling onto a whole unit, or at rest.
class MoverTranslator {
 public:
  enum class State { Rest = 0, Controlled = 1, Snapping = 2, Wobbling = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(State, Rest, Controlled, Snapping, Wobbling)

  SnapMotion snapMotion{false, 0.0f, 0.0f, 1.0f};
  WobbleMotion wobbleMotion;

  void SetMover(Mover* mover) { _mover = mover; }

  // Places the piece at once; nothing is clamped.
  void SetDisplacement(float displacement);
  void StartControl() { _state = State::Controlled; }
  void ForceRest() { _state = State::Rest; }
  // Snaps from the current displacement with the translation momentum.
  void EndControl();
  void StartSnapMotion(SnapMotion& motion, float position, float velocity, float min, float max);
  // Settles on the nearest whole unit within the limits.
  void Wobble();
  // The motions keep their own time: the snap the frame's scaled time, the wobble the fixed step.
  void Tick(float deltaTime);

  State CurrentState() const { return _state; }
  bool IsMoving() const { return _state != State::Rest; }
  bool IsControlled() const { return _state == State::Controlled; }
  // Where the piece's pivot would be at each end of its travel.
  Vector3 GetMinLimitWS() const;
  Vector3 GetMaxLimitWS() const;

 private:
  Vector3 LimitWS(float limit) const;

  Mover* _mover = nullptr;  // the owner; set when it wakes
  State _state = State::Rest;
};

BOOST_DESCRIBE_STRUCT(MoverTranslator, (), (snapMotion, wobbleMotion))
