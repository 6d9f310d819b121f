/*
 * Slides a mover along its axis by writing the displacement and the local position together.
 * Releasing control starts a snap that keeps the release momentum, while Wobble settles the piece
 * without it. Tick advances whichever motion the state names and returns to rest when that motion
 * is stationary; under a driver's control or at rest it does nothing.
 */
#include "movers/mover/MoverTranslator.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

void MoverTranslator::SetDisplacement(float displacement) {
  if (_mover == nullptr) return;
  _mover->motionInfo.CurrentDisplacement = displacement;
  Transform* piece = _mover->transform();
  // The axis is turned by the piece's current local rotation, so the slide follows a piece that
  // has been turned. UpdateInitLocalPosition in the motion info subtracts this same offset, and
  // the two must stay matched.
  piece->SetLocalPosition(_mover->motionInfo.InitLocalPos() +
                          piece->localRotation() * (_mover->limits.translateAxis * displacement));
}

void MoverTranslator::EndControl() {
  if (_mover == nullptr) return;
  StartSnapMotion(snapMotion, _mover->motionInfo.CurrentDisplacement, _mover->motionInfo.GetTranslationMomentum(),
                  _mover->limits.minDisplacement, _mover->limits.maxDisplacement);
  _state = State::Snapping;
}

void MoverTranslator::StartSnapMotion(SnapMotion& motion, float position, float velocity, float min, float max) {
  float separation = _mover != nullptr ? _mover->limits.notchSeparation : 1.0f;
  // The negated test also catches NaN, which a plain comparison with zero would let through.
  if (!(separation > 0.0f)) {
    // Notches need a positive spacing; whole units keep the piece usable.
    D::Error("Movers", "notchSeparation must be above 0, not", separation, "; using 1", _mover);
    separation = 1.0f;
  }
  motion.pos = position;
  motion.vel = velocity;
  motion.min = min;
  motion.max = max;
  motion.notchSeparation = separation;
  motion.StartSnap();
}

void MoverTranslator::Wobble() {
  if (_mover == nullptr) return;
  const MoverLimits& limits = _mover->limits;
  const float current = _mover->motionInfo.CurrentDisplacement;
  // Rounding comes before clamping, so the limits win: 2.6 settles on 3, but with a maximum of 2.5
  // it settles on 2.5.
  const float target = Mathf::Clamp(Mathf::Round(current), limits.minDisplacement, limits.maxDisplacement);
  wobbleMotion.Begin(target, current, limits.minDisplacement, limits.maxDisplacement);
  _state = State::Wobbling;
}

void MoverTranslator::Tick(float deltaTime) {
  switch (_state) {
    case State::Snapping:
      SetDisplacement(snapMotion.Advance(deltaTime));
      if (snapMotion.stationary()) {
        SetDisplacement(snapMotion.GetTargetPosition());
        _state = State::Rest;
      }
      break;
    case State::Wobbling:
      SetDisplacement(wobbleMotion.Advance(Time::fixedDeltaTime()));
      if (wobbleMotion.Stationary()) {
        // Places the piece on the target itself, since the last step may stop just short of it.
        SetDisplacement(wobbleMotion.targetDisplacement);
        _state = State::Rest;
      }
      break;
    case State::Rest:
    case State::Controlled:
      break;
  }
}

// The pivot already stands at the current displacement, so only the remaining travel is
// transformed: at 2 with a limit of 5, the point lies 3 along the axis.
Vector3 MoverTranslator::LimitWS(float limit) const {
  if (_mover == nullptr) return Vector3::zero;
  return _mover->transform()->TransformPoint(_mover->limits.translateAxis *
                                             (limit - _mover->motionInfo.CurrentDisplacement));
}

Vector3 MoverTranslator::GetMinLimitWS() const {
  return LimitWS(_mover != nullptr ? _mover->limits.minDisplacement : 0.0f);
}

Vector3 MoverTranslator::GetMaxLimitWS() const {
  return LimitWS(_mover != nullptr ? _mover->limits.maxDisplacement : 0.0f);
}
