/*
 * Eases a mover's displacement or angle to a new value over a given time, as a machine with the
 * states Rest, Lerping and Reversing. The Move and Turn methods read the current value, work out
 * the end value and pass both through Request to MoveTo, which picks the state; Update then calls
 * Step each frame. A request against the direction of a running lerp goes through a short
 * Reversing phase first. MoveTo also raises _movementId, by which waiting routines tell their own
 * movement from a later one.
 */
#include "movers/easing/EaseDriver.h"

#include <cmath>

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "movers/mover/Mover.h"

namespace {

// Lets a request without a mover still return a routine that can be awaited, one that ends at
// once.
Routine Finished() { co_return; }

// The handle and id live in the routine's frame; the predicate only refers to them (see Mover::WaitUntilRested).
Routine WaitForMovement(Ref<EaseDriver> self, int movementId) {
  // Ends on rest, on the loss of the driver or on a newer movement: a wait for movement 3 is
  // released when movement 4 starts, though the piece is still moving.
  co_await WaitUntil{[&self, movementId] {
    return self.get() == nullptr || self->state() == EaseDriver::State::Rest || self->movementId() != movementId;
  }};
}

}  // namespace

void EaseDriver::Start() { TargetMover(); }

// Looks the mover up on demand, so requests made before Start work too. The lookup is tried again
// on each call while there is none, but the error is logged only once.
Mover* EaseDriver::TargetMover() {
  if (mover.get() == nullptr) mover = GetComponent<Mover>();
  Mover* target = mover.get();
  if (target == nullptr && !_reportedMissingMover) {
    _reportedMissingMover = true;
    D::Error("Movers", "EaseDriver has no mover to drive", this);
  }
  return target;
}

void EaseDriver::Update() { Step(); }

bool EaseDriver::Request(MotionType motionType, float start, float end, Direction direction, float duration) {
  if (TargetMover() == nullptr) return false;
  // Both ends must be stored before MoveTo, which may step the motion to its end within the call.
  _startingDisplacementRotation = start;
  _endingDisplacementRotation = end;
  MoveTo(direction, motionType, duration);
  return true;
}

Routine EaseDriver::MoveToMax(float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  Request(MotionType::Translate, target->motionInfo.CurrentDisplacement, target->limits.maxDisplacement,
          Direction::ToMax, duration);
  return WaitForComplete();
}

Routine EaseDriver::MoveToMin(float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  Request(MotionType::Translate, target->motionInfo.CurrentDisplacement, target->limits.minDisplacement,
          Direction::ToMin, duration);
  return WaitForComplete();
}

Routine EaseDriver::MoveToValue(float value, float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  const float start = target->motionInfo.CurrentDisplacement;
  const float end = Mathf::Clamp(value, target->limits.minDisplacement, target->limits.maxDisplacement);
  // When the piece is already at the value, the direction counts as ToMin.
  Request(MotionType::Translate, start, end, start < end ? Direction::ToMax : Direction::ToMin, duration);
  return WaitForComplete();
}

Routine EaseDriver::TurnToMax(float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  Request(MotionType::Rotate, target->motionInfo.CurrentAngle, target->limits.maxAngle, Direction::ToMax, duration);
  return WaitForComplete();
}

Routine EaseDriver::TurnToMin(float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  Request(MotionType::Rotate, target->motionInfo.CurrentAngle, target->limits.minAngle, Direction::ToMin, duration);
  return WaitForComplete();
}

Routine EaseDriver::TurnToValue(float value, float duration) { return TurnToValueWrapped(value, duration, false); }

Routine EaseDriver::TurnToValueWrapped(float value, float duration, bool wrapCurrentRotation) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  float start = target->motionInfo.CurrentAngle;
  // An angle of -450 gets two turns and becomes 270. Whole turns leave the pose alone but change
  // which way the lerp runs and how far.
  if (start < 0.0f) start += std::ceil(-start / 360.0f) * 360.0f;  // whole turns up until not negative
  // Drops surplus turns: from 800 the piece starts at 80, so a turn to 90 covers 10 degrees
  // forward instead of 710 back.
  if (wrapCurrentRotation) start = std::fmod(start, 360.0f);
  const MoverLimits& limits = target->limits;
  const float end = limits.limitRotation ? Mathf::Clamp(value, limits.minAngle, limits.maxAngle) : value;
  Request(MotionType::Rotate, start, end, start < end ? Direction::ToMax : Direction::ToMin, duration);
  return WaitForComplete();
}

Routine EaseDriver::QuavHackedRotation(float angle, float duration) {
  Mover* target = TargetMover();
  if (target == nullptr) return Finished();
  const float start = std::fmod(target->motionInfo.CurrentAngle, 360.0f);
  // The angle moved by whole half turns into (start - 180, start].
  const float end = angle - std::ceil((angle - start) / 180.0f) * 180.0f;
  Request(MotionType::Rotate, start, end, Direction::ToMin, duration);
  return WaitForComplete();
}

// Takes the id as it is now, so it must be called after the request it is to wait for. At rest the
// wait is over at its first test.
Routine EaseDriver::WaitForComplete() { return WaitForMovement(Ref<EaseDriver>(this), _movementId); }

void EaseDriver::MoveTo(Direction direction, MotionType motionType, float duration) {
  // Raised for every request, even one that keeps the state, so that earlier waiters let go.
  ++_movementId;
  _motionType = motionType;
  Mover* target = TargetMover();
  switch (_state) {
    case State::Rest:
      _dir = direction;
      _state = State::Lerping;
      _timeInLerp = 0.0f;
      if (_fakeInteraction && target != nullptr) target->glow.SetForceGlow(true);
      break;
    case State::Lerping:
      // The same way on, the lerp keeps its time and runs between the new values.
      if (_dir != direction && target != nullptr) {
        _timeInLerp = 0.0f;
        _timeInReverse = 0.0f;
        const bool rotates = motionType == MotionType::Rotate;
        // Momentum and value are taken at the moment of the request, in degrees or in displacement
        // units to suit the motion; UpdateReverse builds its swing from these two.
        _reverseInitMomentum =
            rotates ? target->motionInfo.GetRotationalMomentum() : target->motionInfo.GetTranslationMomentum();
        _reverseInitDisplacementAngle =
            rotates ? target->motionInfo.CurrentAngle : target->motionInfo.CurrentDisplacement;
        _state = State::Reversing;  // the direction changes when the reversal ends
      }
      break;
    case State::Reversing:
      if (_dir != direction) FlipDirection();
      break;
  }
  _lerpDuration = duration;
  if (RunFlags::FASTFORWARD || duration == 0.0f) {
    // From rest this completes the motion inside the call: with no duration, UpdateLerp uses a
    // fraction of 1 and Step returns to Rest, so the routine handed back has nothing left to wait
    // for.
    _timeInLerp = _lerpDuration;
    Step();
  }
}

void EaseDriver::FlipDirection() { _dir = _dir == Direction::ToMax ? Direction::ToMin : Direction::ToMax; }

void EaseDriver::Step() {
  switch (_state) {
    case State::Rest:
      break;
    case State::Reversing:
      UpdateReverse();
      // The test for zero comes first and keeps the division from running without a reversal time.
      if (reverseDuration <= 0.0f || _timeInReverse / reverseDuration >= 1.0f) {
        _timeInLerp = 0.0f;
        FlipDirection();
        _state = State::Lerping;
      }
      break;
    case State::Lerping:
      UpdateLerp();
      // UpdateLerp has already placed the piece for this frame, so waiters released by Rest find
      // it at its last eased value.
      if (_lerpDuration <= 0.0f || _timeInLerp >= _lerpDuration) {
        _state = State::Rest;
        if (_fakeInteraction)
          if (Mover* target = mover.get()) target->glow.SetForceGlow(false);
      }
      break;
  }
}

void EaseDriver::UpdateLerp() {
  _timeInLerp += Time::deltaTime();
  // Not clamped: 0.52 s into a 0.5 s lerp asks the curve for 1.04.
  const float t = _lerpDuration > 0.0f ? _timeInLerp / _lerpDuration : 1.0f;
  SetEase(animCurve.Evaluate(t));
}

void EaseDriver::UpdateReverse() {
  _timeInReverse += Time::deltaTime();
  const float t = _timeInReverse;
  // With momentum 5, a start of 2 and a reversal of 0.4 s, the value peaks at 2.5 after 0.2 s and
  // is back at 2 after 0.4 s.
  const float factor = reverseDuration > 0.0f ? 1.0f - t / reverseDuration : 0.0f;
  // Carries on the way it was going, slows, and is back at its starting value at t = reverseDuration.
  SetDisplacementAngle(_reverseInitDisplacementAngle + t * _reverseInitMomentum * factor);
}

// Without a mover the value is dropped, but the time in UpdateLerp still runs, so the driver comes
// to rest and waiters are released.
void EaseDriver::SetEase(float fraction) {
  Mover* target = mover.get();
  if (target == nullptr) return;
  const float value = Mathf::Lerp(_startingDisplacementRotation, _endingDisplacementRotation, fraction);
  if (_motionType == MotionType::Rotate)
    target->rotator.SetRotationToAngle(value);
  else
    target->translator.SetDisplacement(value);
}

// Clamps because the swing of a reversal can pass a limit: from 9.8, a swing of 0.5 against a
// maximum of 10 is held at 10.
void EaseDriver::SetDisplacementAngle(float value) {
  Mover* target = mover.get();
  if (target == nullptr) return;
  const MoverLimits& limits = target->limits;
  if (_motionType == MotionType::Rotate)
    target->rotator.SetRotationToAngle(Mathf::Clamp(value, limits.minAngle, limits.maxAngle));
  else
    target->translator.SetDisplacement(Mathf::Clamp(value, limits.minDisplacement, limits.maxDisplacement));
}
