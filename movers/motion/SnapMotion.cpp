/*
 * Simulates a released part in one dimension until it stops on a notch. StartSnap works out the
 * notch range and the first capture, then Advance cuts frame time into fixed steps. Each step
 * picks a notch, captures it if the part is slow enough, applies spring and drag, and then handles
 * crossing the notch or an end of the range. The captured index and _bounceDir carry over between
 * steps and decide where the spring pulls and which crossing counts as a hit.
 */
#include "movers/motion/SnapMotion.h"

SnapMotion::SnapMotion(bool wrapping, float min, float max, float notchSeparation)
    : wrapping(wrapping), min(min), max(max), notchSeparation(notchSeparation) {
  // Translation is made with separation 1 and rotation with 90: the two rows of tuning.
  if (notchSeparation < 90.0f) {
    _dragLinear = 5.0f;
    _notchSpringConstLinear = 20.0f;
    _notchMaxSpeed = 1.0f;
    _snapMaxSpeed = 0.1f;
    edgeElasticity = 0.15f;
  } else {
    _dragLinear = 1.0f;
    _notchSpringConstLinear = 360.0f;
    _notchMaxSpeed = 360.0f;
    _snapMaxSpeed = 35.0f;
    edgeElasticity = 0.3f;
  }
}

void SnapMotion::StartSnap() {
  _stationary = false;
  _isCaptured = false;
  _captureNotchIdx = -1;
  // Rounded inward so that each index lies within the range: with separation 1 and origin 0, -0.5
  // to 2.7 gives notches 0 to 2. Needed before the first notch query, which clamps to them.
  _minNotchIdx = Mathf::CeilToInt((min - origin) / notchSeparation);
  _maxNotchIdx = Mathf::FloorToInt((max - origin) / notchSeparation);
  // A faster part starts uncaptured and coasts on drag alone until a step finds it below this
  // speed.
  if (Mathf::Abs(vel) < _notchMaxSpeed) {
    const int nearest = GetNearestNotch(pos);
    CaptureWith(nearest, Mathf::Sign(NotchIdxToPos(nearest) - pos));
    // Already resting on it. The spring would otherwise push off the notch (its direction at zero
    // distance counts as positive), and a mover's part that never moved would wander and come back.
    if (vel == 0.0f && pos == NotchIdxToPos(nearest)) StopAtNotch(nearest);
  }
}

float SnapMotion::Advance(float deltaTime) {
  timeRemainder += deltaTime;
  // A frame of 0.02 s runs two steps and leaves about 0.0033 s for the next frame.
  while (timeRemainder > FIXED_STEP) {
    FixedStep();
    timeRemainder -= FIXED_STEP;
  }
  return pos;
}

void SnapMotion::FixedStep() {
  constexpr float dt = FIXED_STEP;
  const int nearest = GetNearestNotch(pos);
  const int lower = GetLowerNotch(pos);
  // Taken before the captures below, so when one of them switches to a different notch, the spring
  // pulls toward that one from the next step on.
  const int selected = SelectNotch(pos, vel);

  if (Mathf::Abs(vel) < _notchMaxSpeed) {
    switch (notchType) {
      case NotchType::Ratchet:
        CaptureWith(lower, Mathf::Sign(NotchIdxToPos(lower) - pos));
        break;
      case NotchType::Magnet:
        CaptureWith(nearest, Mathf::Sign(NotchIdxToPos(nearest) - pos));
        break;
      case NotchType::Bounce:
        // Bounce keeps its first capture, while the other two types choose their notch again in
        // each slow step.
        if (!_isCaptured) {
          const float at = NotchIdxToPos(selected);
          // On the notch itself the distance has no direction, so the velocity supplies it.
          CaptureWith(selected, pos == at ? Mathf::Sign(vel) : Mathf::Sign(at - pos));
        }
        break;
    }
  }

  // The pull has the same strength at any distance: 20 changes the speed by 20 / 120, about 0.17,
  // per step.
  const float force = _isCaptured ? -Mathf::Sign(pos - NotchIdxToPos(selected)) * _notchSpringConstLinear : 0.0f;
  const float u = vel + force * dt;
  const float w = u - _dragLinear * u * dt;
  // Drag may bring the part to rest but not reverse it; a change of sign becomes zero.
  const float newVel = Mathf::Sign(w) == Mathf::Sign(u) ? w : 0.0f;
  pos += (vel + newVel) * 0.5f * dt;
  vel = newVel;

  // _bounceDir points toward the notch from the side of approach, so a hit is moving that way and
  // already past the notch.
  if (_isCaptured && Mathf::Sign(vel) == _bounceDir) {
    const float notch = NotchIdxToPos(_captureNotchIdx);
    if (vel > 0.0f && pos > notch) HitNotch(_captureNotchIdx);
    if (vel < 0.0f && pos < notch) HitNotch(_captureNotchIdx);
  }

  if (!wrapping) {
    // The velocity test leaves a part alone that is beyond the end but already on its way back.
    if (pos > max && vel > 0.0f) {
      // Only an end that lies exactly on a notch can capture. With max 2.5 and separation 1 the
      // part just rebounds, since BounceAt will not stop it there either.
      if (!_isCaptured && max == NotchIdxToPos(_maxNotchIdx)) CaptureWith(_maxNotchIdx, Mathf::Sign(vel));
      BounceAt(max, _maxNotchIdx);
    }
    if (pos < min && vel < 0.0f) {
      if (!_isCaptured && min == NotchIdxToPos(_minNotchIdx)) CaptureWith(_minNotchIdx, Mathf::Sign(vel));
      BounceAt(min, _minNotchIdx);
    }
  }
}

void SnapMotion::HitNotch(int index) {
  switch (notchType) {
    case NotchType::Ratchet:
      StopAtNotch(index);
      break;
    case NotchType::Magnet:
      // The part is slowed but not turned round; if it is still too fast or too far past, the
      // spring brings it back for another crossing.
      vel *= edgeElasticity;
      if (Mathf::Abs(vel) < _snapMaxSpeed && Mathf::Abs(pos - NotchIdxToPos(index)) < 0.01f * notchSeparation)
        StopAtNotch(index);
      break;
    case NotchType::Bounce:
      BounceAt(NotchIdxToPos(index), index);
      break;
  }
}

void SnapMotion::BounceAt(float bound, int index) {
  pos = bound;
  vel = -vel * edgeElasticity;
  // With translation tuning, arriving at 0.6 leaves 0.09, which is under 0.1, so the part stops.
  if (Mathf::Abs(vel) < _snapMaxSpeed && bound == NotchIdxToPos(index)) StopAtNotch(index);
}

void SnapMotion::StopAtNotch(int index) {
  vel = 0.0f;
  pos = NotchIdxToPos(index);
  _stationary = true;
}

void SnapMotion::CaptureWith(int notchIndex, float bounceDirection) {
  _isCaptured = true;
  _captureNotchIdx = notchIndex;
  _bounceDir = bounceDirection;
}

void SnapMotion::Snap() { StopAtNotch(GetNearestNotch(pos)); }

int SnapMotion::GetNearestNotch(float position) const { return ClampNotch(Mathf::RoundToInt(GetPosParam(position))); }

int SnapMotion::GetLowerNotch(float position) const {
  const float p = GetPosParam(position);
  const float floor = Mathf::Floor(p);
  int index = Mathf::TruncToInt(floor);
  // The last tenth below a notch counts as that notch: 1.95 gives 2 but 1.85 gives 1, so a part
  // just short of it is not drawn back a whole notch.
  if (notchType == NotchType::Ratchet && p - floor > 0.9f) ++index;
  return ClampNotch(index);
}

int SnapMotion::GetNotchBelow(float position) const { return ClampNotch(Mathf::FloorToInt(GetPosParam(position))); }

int SnapMotion::GetNotchAbove(float position) const { return ClampNotch(Mathf::CeilToInt(GetPosParam(position))); }

int SnapMotion::SelectNotch(float position, float velocity) const {
  if (_isCaptured) return _captureNotchIdx;
  // At 1.2 with translation tuning, a speed of 0.05 selects notch 1, while 0.5 selects the next
  // one ahead, notch 2.
  if (Mathf::Abs(velocity) < _snapMaxSpeed) return GetNearestNotch(position);
  return velocity >= 0.0f ? GetNotchAbove(position) : GetNotchBelow(position);
}

float SnapMotion::GetNotchProximityParam(float position) const {
  const float distance = Mathf::Abs(position - NotchIdxToPos(GetNearestNotch(position)));
  // Gives 1 on the notch, 0.5 a quarter of the separation away and 0 from halfway on.
  return Mathf::Clamp01(1.0f - 2.0f * distance / notchSeparation);
}

float SnapMotion::GetNotchForce() const {
  if (!_isCaptured) return 0.0f;
  return -Mathf::Sign(pos - NotchIdxToPos(_captureNotchIdx)) * _notchSpringConstLinear;
}
