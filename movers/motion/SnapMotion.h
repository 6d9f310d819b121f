#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

// A released mover's coast onto a notch: a one-dimensional body with linear drag and a constant-force
// spring toward a captured notch, stepped in fixed steps of 1/120 s, bouncing softly off the ends of its
// range. Positions are a displacement in world units or an angle in degrees; notch i lies at
// origin + notchSeparation * i.
class SnapMotion {
 public:
  enum class NotchType { Bounce = 0, Magnet = 1, Ratchet = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(NotchType, Bounce, Magnet, Ratchet)

  static constexpr float FIXED_STEP = 1.0f / 120.0f;  // 0.008333334 in single precision

  float pos = 0.0f;
  float vel = 0.0f;       // position units per second
  bool wrapping = false;  // no range: notch indices are not clamped and the ends do not bounce
  float origin = 0.0f;
  float min = 0.0f;
  float max = 0.0f;
  float notchSeparation = 1.0f;
  NotchType notchType = NotchType::Magnet;
  float edgeElasticity = 0.15f;
  float timeRemainder = 0.0f;  // seconds not yet stepped

  SnapMotion() : SnapMotion(false, 0.0f, 0.0f, 1.0f) {}
  // The tuning is chosen here, once, from this separation (below 90: translation, else rotation).
  SnapMotion(bool wrapping, float min, float max, float notchSeparation);

  // Call after setting pos, vel, min, max and notchSeparation (and wrapping).
  void StartSnap();
  // Steps the frame's scaled time in fixed steps; returns the position.
  float Advance(float deltaTime);
  void FixedStep();
  float GetTargetPosition() const { return NotchIdxToPos(SelectNotch(pos, vel)); }
  bool stationary() const { return _stationary; }

  // Notch queries on p = (position - origin) / notchSeparation, clamped to the range unless wrapping.
  int GetNearestNotch(float position) const;
  int GetLowerNotch(float position) const;
  int GetNotchBelow(float position) const;
  int GetNotchAbove(float position) const;
  int SelectNotch(float position, float velocity) const;
  float NotchIdxToPos(int index) const { return origin + notchSeparation * static_cast<float>(index); }
  float GetPosParam(float position) const { return (position - origin) / notchSeparation; }
  float GetNotchProximityParam(float position) const;
  float GetNotchForce() const;
  void CaptureWith(int notchIndex, float bounceDir);
  // Stops on the nearest notch at once.
  void Snap();
  void DisableEdgeBounce() { edgeElasticity = 0.0f; }

  bool isCaptured() const { return _isCaptured; }
  int captureNotchIdx() const { return _captureNotchIdx; }
  float bounceDir() const { return _bounceDir; }
  int minNotchIdx() const { return _minNotchIdx; }
  int maxNotchIdx() const { return _maxNotchIdx; }
  float dragLinear() const { return _dragLinear; }
  float notchSpringConstLinear() const { return _notchSpringConstLinear; }
  float notchMaxSpeed() const { return _notchMaxSpeed; }
  float snapMaxSpeed() const { return _snapMaxSpeed; }

 private:
  int ClampNotch(int index) const { return wrapping ? index : Mathf::Clamp(index, _minNotchIdx, _maxNotchIdx); }
  void StopAtNotch(int index);
  void HitNotch(int index);
  void BounceAt(float bound, int index);

  float _dragLinear = 5.0f;
  float _notchSpringConstLinear = 20.0f;
  float _notchMaxSpeed = 1.0f;
  float _snapMaxSpeed = 0.1f;
  bool _stationary = true;
  bool _isCaptured = false;
  int _captureNotchIdx = -1;
  float _bounceDir = 1.0f;
  int _minNotchIdx = 0;
  int _maxNotchIdx = 0;
};

BOOST_DESCRIBE_STRUCT(SnapMotion, (),
                      (pos, vel, wrapping, origin, min, max, notchSeparation, notchType, edgeElasticity, timeRemainder))
