/*
 * Implements the Vector3 operations that need more than a line of arithmetic: angles, projection,
 * turning, damping and text. SlerpUnclamped and RotateTowards split each vector into a length and
 * a unit direction, turn the direction through Turn, and change the length separately. Angles are
 * radians throughout, except that Angle and SignedAngle return degrees. MoveTowards,
 * ClampMagnitude and SmoothDamp forward to the vector_ops helpers that Vector2 also uses.
 */
#include "engine/math/Vector3.h"

#include <limits>
#include <ostream>

#include "engine/math/MathText.h"
#include "engine/math/VectorOps.h"

namespace engine {

namespace {

// The helper must not be nearly parallel to unit, or the cross product would shrink towards zero.
// Right serves unless |x| reaches 0.9; up is then far enough away, as |y| can be at most about
// 0.44.
Vector3 AnyPerpendicular(const Vector3& unit) {
  const Vector3 helper = std::fabs(unit.x) < 0.9f ? Vector3::right : Vector3::up;
  return Vector3::Cross(unit, helper).normalized();
}

// Inputs need not be unit length: both atan2 arguments scale with the product of the lengths,
// which cancels. The result lies in [0, pi].
float AngleRadians(const Vector3& from, const Vector3& to) {
  return std::atan2(Vector3::Cross(from, to).magnitude(), Vector3::Dot(from, to));
}

// Turns the unit vector from by radians in the plane it shares with the unit vector to.
Vector3 Turn(const Vector3& from, const Vector3& to, float radians) {
  // Rounding can push the dot of two unit vectors slightly past 1, hence the clamp.
  const float cosine = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
  // Removing the part of to that lies along from leaves the direction to turn into. Parallel or
  // opposite vectors leave almost nothing, so an arbitrary perpendicular takes its place.
  Vector3 perpendicular = to - from * cosine;
  perpendicular = perpendicular.sqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : perpendicular.normalized();
  return from * std::cos(radians) + perpendicular * std::sin(radians);
}

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) { return vector_ops::ClampMagnitude(v, maxLength); }

// Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0, 0)
// gives 6 / 4 = 1.5 times onNormal, or (3, 0, 0).
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrLength = Dot(onNormal, onNormal);
  // Guards the division below; ProjectOnPlane then returns v unchanged.
  if (sqrLength < std::numeric_limits<float>::min()) return zero;
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

// atan2 of cross and dot stays accurate for nearly parallel vectors, where acos of the dot does not.
float Vector3::Angle(const Vector3& from, const Vector3& to) { return AngleRadians(from, to) * Mathf::Rad2Deg; }

// The axis only decides the sign; the size is the full angle between the vectors, not the angle
// seen along the axis.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  // A vector this short has no usable direction, so the blend is a straight line.
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 fromDirection = a / lengthA;
  const Vector3 toDirection = b / lengthB;
  // From (2, 0, 0) to (0, 4, 0) with t = 0.5, the direction turns 45 degrees and the length
  // becomes 3.
  const Vector3 direction = Turn(fromDirection, toDirection, AngleRadians(fromDirection, toDirection) * t);
  return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lengthCurrent = current.magnitude();
  const float lengthTarget = target.magnitude();
  if (lengthCurrent < 1e-5f || lengthTarget < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 fromDirection = current / lengthCurrent;
  const Vector3 toDirection = target / lengthTarget;
  const float angle = AngleRadians(fromDirection, toDirection);
  // Taking the target direction once the rest fits in one step prevents overshoot. At 90 degrees
  // apart and 0.5 radians a call, the fourth call lands on it.
  const Vector3 direction = angle <= maxRadiansDelta ? toDirection : Turn(fromDirection, toDirection, maxRadiansDelta);
  return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

std::string ToString(const Vector3& v, int decimals) { return math_text::Tuple({v.x, v.y, v.z}, decimals); }

std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << ToString(v); }

}  // namespace engine
