#include "engine/math/Quaternion.h"

#include <algorithm>
#include <ostream>

#include "engine/math/MathText.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesToHalfRadians = kPi / 360.0;

// From the columns of a rotation matrix (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  const float m00 = r.x, m10 = r.y, m20 = r.z;
  const float m01 = u.x, m11 = u.y, m21 = u.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Divide by the largest of the four candidates so the square root never nears zero.
  if (trace > 0.0f) {
    const float s = 0.5f / std::sqrt(trace + 1.0f);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  // Rounding to float can land on 360 itself; -0 would print as "-0".
  if (result >= 360.0f || result == 0.0f) result = 0.0f;
  return result;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const double hx = x * kDegreesToHalfRadians;
  const double hy = y * kDegreesToHalfRadians;
  const double hz = z * kDegreesToHalfRadians;
  const Quaternion qx(static_cast<float>(std::sin(hx)), 0.0f, 0.0f, static_cast<float>(std::cos(hx)));
  const Quaternion qy(0.0f, static_cast<float>(std::sin(hy)), 0.0f, static_cast<float>(std::cos(hy)));
  const Quaternion qz(0.0f, 0.0f, static_cast<float>(std::sin(hz)), static_cast<float>(std::cos(hz)));
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // In double: near gimbal lock the decomposition is ill-conditioned and float loses whole degrees.
  const double qx = x, qy = y, qz = z, qw = w;
  const double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n == 0.0) return Vector3::zero;
  const double s = 2.0 / n;
  const double m00 = 1.0 - s * (qy * qy + qz * qz), m01 = s * (qx * qy - qw * qz), m02 = s * (qx * qz + qw * qy);
  const double m12 = s * (qy * qz - qw * qx);
  const double m20 = s * (qx * qz - qw * qy), m21 = s * (qy * qz + qw * qx), m22 = 1.0 - s * (qx * qx + qy * qy);
  // M = Ry * Rx * Rz. Column z of M is (sy cx, -sx, cy cx), so y comes from it unless cx is (almost) zero;
  // at the lock only y - z (or y + z) is defined and all of it goes into y.
  const double cosX = std::hypot(m02, m22);
  const double angleY = cosX > 1e-6 ? std::atan2(m02, m22) : std::atan2(-m20, m00);
  // Taking y back out leaves Rx * Rz, whose entries give x and z without loss, so the three angles always
  // rebuild this rotation even when y itself was poorly conditioned.
  const double cy = std::cos(angleY), sy = std::sin(angleY);
  const double r00 = cy * m00 - sy * m20;
  const double r01 = cy * m01 - sy * m21;
  const double r22 = sy * m02 + cy * m22;
  const double angleX = std::atan2(-m12, std::max(r22, 0.0));
  const double angleZ = std::atan2(-r01, r00);
  constexpr double toDegrees = 180.0 / kPi;
  return {WrapDegrees(angleX * toDegrees), WrapDegrees(angleY * toDegrees), WrapDegrees(angleZ * toDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = normalized();
  const double sinHalf = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  if (sinHalf < 1e-7) {
    angle = 0.0f;
    axis = Vector3::right;
    return;
  }
  angle = static_cast<float>(2.0 * std::atan2(sinHalf, double(q.w)) * (180.0 / kPi));
  axis =
      Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf), static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity;
  const double half = angle * kDegreesToHalfRadians;
  const float s = static_cast<float>(std::sin(half));
  return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards.normalized(), f);
  if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, f);
  r.Normalize();
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity;
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // (cross, 1 + dot) is the half-angle rotation scaled by 2 cos(angle / 2).
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (n == 0.0f) return identity;
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < Mathf::Epsilon) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::fabs(Dot(a, b));
  if (d > 1.0f - 1e-6f) return 0.0f;
  return static_cast<float>(2.0 * std::acos(double(d)) * (180.0 / kPi));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double d = Dot(a, b);
  const double sign = d < 0.0 ? -1.0 : 1.0;
  d *= sign;
  double wa = 1.0 - t;
  double wb = t * sign;
  // Close rotations blend linearly: sin(theta) is too small to divide by.
  if (d < 0.9995) {
    const double theta = std::acos(d);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta * sign;
  }
  return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                    static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
      .normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string ToString(const Quaternion& q, int decimals) { return math_text::Tuple({q.x, q.y, q.z, q.w}, decimals); }

std::ostream& operator<<(std::ostream& out, const Quaternion& q) { return out << ToString(q); }

}  // namespace engine
