#pragma once

#include "core/Prelude.h"
#include "movers/motion/Momentum.h"

struct MoverLimits;

// A mover's live displacement and angle, the local pose they are measured from, their momentum and the
// lock flag.
class MoverMotionInfo {
 public:
  float CurrentAngle = 0.0f;         // degrees
  float CurrentDisplacement = 0.0f;  // world units

  const Vector3& InitLocalPos() const { return _initLocalPos; }
  const Quaternion& InitLocalRot() const { return _initLocalRotation; }

  // Both values 0; the origin is the transform's local pose.
  void Reset(const Transform& transform);
  void ClearMomentum();
  float GetTranslationMomentum();
  float GetRotationalMomentum();
  // Records the displacement and the angle at that time.
  void UpdateMomentum(float time);
  // The origin follows whatever else moved or turned the piece, keeping the displacement and angle.
  void UpdateOrigin(const Transform& transform, const MoverLimits& limits);
  void UpdateInitLocalPosition(const Transform& transform, const MoverLimits& limits);
  void UpdateInitLocalRotation(const Transform& transform, const MoverLimits& limits);
  void Lock() { _motionLocked = true; }
  void UnLock() { _motionLocked = false; }
  bool Locked() const { return _motionLocked; }

  const Momentum& translationMomentum() const { return _translationMomentum; }
  const Momentum& rotationMomentum() const { return _rotationMomentum; }

 private:
  Vector3 _initLocalPos;
  Quaternion _initLocalRotation;
  Momentum _translationMomentum;
  Momentum _rotationMomentum;
  bool _motionLocked = false;
};
