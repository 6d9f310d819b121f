/*
 * Holds how far a mover has slid and turned, together with the local pose those two values are
 * measured from. The pose of the piece is the origin plus the displacement and angle, so
 * UpdateOrigin can run that sum backwards when something else has moved the piece.
 */
#include "movers/mover/MoverMotionInfo.h"

#include "movers/mover/MoverLimits.h"

// The momentum samples and the lock flag are left as they were.
void MoverMotionInfo::Reset(const Transform& transform) {
  CurrentAngle = 0.0f;
  CurrentDisplacement = 0.0f;
  _initLocalPos = transform.localPosition();
  _initLocalRotation = transform.localRotation();
}

void MoverMotionInfo::ClearMomentum() {
  _translationMomentum.ClearMomentum();
  _rotationMomentum.ClearMomentum();
}

float MoverMotionInfo::GetTranslationMomentum() { return _translationMomentum.GetMomentum(Time::time()); }

float MoverMotionInfo::GetRotationalMomentum() { return _rotationMomentum.GetMomentum(Time::time()); }

void MoverMotionInfo::UpdateMomentum(float time) {
  _translationMomentum.AddDatum(time, CurrentDisplacement);
  _rotationMomentum.AddDatum(time, CurrentAngle);
}

void MoverMotionInfo::UpdateOrigin(const Transform& transform, const MoverLimits& limits) {
  UpdateInitLocalPosition(transform, limits);
  UpdateInitLocalRotation(transform, limits);
}

void MoverMotionInfo::UpdateInitLocalPosition(const Transform& transform, const MoverLimits& limits) {
  // With axis right, no rotation and displacement 2, a piece at local x 7 has its origin at x 5.
  _initLocalPos = transform.localPosition() - transform.localRotation() * (limits.translateAxis * CurrentDisplacement);
}

void MoverMotionInfo::UpdateInitLocalRotation(const Transform& transform, const MoverLimits& limits) {
  // The turn was multiplied on the right of the origin, so its inverse must go on the right too.
  const Quaternion turn = Quaternion::AngleAxis(CurrentAngle, limits.rotationAxis);
  // Renormalised so that deriving the origin every frame cannot drift away from a unit rotation.
  _initLocalRotation = (transform.localRotation() * Quaternion::Inverse(turn)).normalized();
}
