/*
 * Turns a mover about its rotation axis and, once the driver lets go, carries it to a notch.
 * EndControl hands the angle and momentum to the snap, and Tick then applies the snap's position
 * until it is stationary.
 */
#include "movers/mover/MoverRotator.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

// The angle is measured from the stored origin, so repeated calls replace the turn and do not add
// to it.
void MoverRotator::SetRotationToAngle(float degrees) {
  if (_mover == nullptr) return;
  _mover->motionInfo.CurrentAngle = degrees;
  _mover->transform()->SetLocalRotation(_mover->motionInfo.InitLocalRot() *
                                        Quaternion::AngleAxis(degrees, _mover->limits.rotationAxis));
}

void MoverRotator::EndControl() {
  if (_mover == nullptr) return;
  StartSnapMotion(snapMotion, _mover->motionInfo.CurrentAngle, _mover->motionInfo.GetRotationalMomentum());
  _state = State::Snapping;
}

void MoverRotator::StartSnapMotion(SnapMotion& motion, float position, float velocity) {
  if (_mover == nullptr) return;
  const MoverLimits& limits = _mover->limits;
  float step = limits.snapStep;
  // Written as a negated comparison so that NaN is caught along with zero and negative steps.
  if (!(step > 0.0f)) {
    D::Error("Movers", "snapStep must be above 0, not", step, "; using 90", _mover);
    step = 90.0f;
  }
  motion.pos = position;
  motion.vel = velocity;
  motion.notchSeparation = step;
  motion.wrapping = !limits.limitRotation;
  motion.min = limits.limitRotation ? limits.minAngle : 0.0f;
  motion.max = limits.limitRotation ? limits.maxAngle : 360.0f;
  motion.StartSnap();
}

void MoverRotator::Tick(float deltaTime) {
  if (_state != State::Snapping) return;
  SetRotationToAngle(snapMotion.Advance(deltaTime));
  if (snapMotion.stationary()) {
    // Ends exactly on the notch, leaving no remainder of the motion in the stored angle.
    SetRotationToAngle(snapMotion.GetTargetPosition());
    _state = State::Rest;
  }
}
