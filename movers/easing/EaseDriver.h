#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

class Mover;

// Eases a mover's displacement or angle by script, along a curve over a duration. It never takes control
// of the mover, so the mover stays at rest (sensors see it still) and does not snap when an ease ends. A new
// request supersedes the running one; a request the other way first springs back to where it found the mover.
class EaseDriver : public Component {
 public:
  enum class Direction { ToMin = 0, ToMax = 1 };
  enum class MotionType { Translate = 0, Rotate = 1 };
  enum class State { Rest = 0, Lerping = 1, Reversing = 2 };

  Ref<Mover> mover;  // the mover on this object when not authored
  AnimationCurve animCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  // normalised time to fraction
  float reverseDuration = 0.5f;                                                  // seconds

  void Start() override;
  void Update() override;

  // Each sets up its motion at once and returns a routine that ends when the motion does or a later request
  // supersedes it. Durations are in seconds; 0 (or fast-forward) finishes within the call.
  Routine MoveToMax(float duration);
  Routine MoveToMin(float duration);
  Routine MoveToValue(float value, float duration);
  Routine TurnToMax(float duration);
  Routine TurnToMin(float duration);
  Routine TurnToValue(float value, float duration);
  Routine TurnToValueWrapped(float value, float duration, bool wrapCurrentRotation);
  // Turns to the orientation of `angle` (modulo half turns) nearest at or below the current angle.
  Routine QuavHackedRotation(float angle, float duration);
  Routine WaitForComplete();

  void MoveTo(Direction direction, MotionType motionType, float duration);
  void FlipDirection();
  // Makes the mover glow as if held while it eases.
  void ForceGlowInteraction(bool value) { _fakeInteraction = value; }
  void SetEase(float fraction);
  void SetDisplacementAngle(float value);
  void UpdateLerp();
  void UpdateReverse();

  State state() const { return _state; }
  Direction direction() const { return _dir; }
  int movementId() const { return _movementId; }
  float startValue() const { return _startingDisplacementRotation; }
  float endValue() const { return _endingDisplacementRotation; }

 private:
  Mover* TargetMover();
  // Sets the start and end of a motion and requests it; false (logged) without a mover.
  bool Request(MotionType motionType, float start, float end, Direction direction, float duration);
  void Step();

  float _timeInLerp = 0.0f;
  float _lerpDuration = 2.0f;
  float _timeInReverse = 0.0f;
  float _reverseInitMomentum = 0.0f;  // units or degrees per second
  float _reverseInitDisplacementAngle = 0.0f;
  Direction _dir = Direction::ToMax;
  State _state = State::Rest;
  MotionType _motionType = MotionType::Translate;
  float _startingDisplacementRotation = 0.0f;
  float _endingDisplacementRotation = 0.0f;
  int _movementId = 0;
  bool _fakeInteraction = false;
  bool _reportedMissingMover = false;
};

BOOST_DESCRIBE_ENUM(EaseDriver::Direction, ToMin, ToMax)
BOOST_DESCRIBE_ENUM(EaseDriver::MotionType, Translate, Rotate)
BOOST_DESCRIBE_ENUM(EaseDriver::State, Rest, Lerping, Reversing)
BOOST_DESCRIBE_STRUCT(EaseDriver, (), (mover, animCurve, reverseDuration))
