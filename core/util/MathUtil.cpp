/*
 * Computes on-screen distances, splits on-screen vectors along two projected world axes, and
 * projects, blends and rounds values. The overloads without a camera argument look up the current
 * camera and forward to the ones that take it, or log an error and fall back when there is none.
 * Both camera-space calculations build the same skewed pair of screen axes; the vector version
 * then carries its two steps back into the world plane.
 */
#include "core/util/MathUtil.h"

#include <cmath>

#include "core/logging/D.h"
#include "engine/render/Camera.h"

namespace {

// The world direction seen through the camera: its camera-local x and y, normalised (zero when the camera
// looks straight along it).
Vector2 ScreenAxis(const Transform& camera, const Vector3& worldDirection) {
  const Vector3 local = camera.InverseTransformDirection(worldDirection);
  return Vector2(local.x, local.y).normalized();
}

float AngleBetween(const Vector2& a, const Vector2& b) {
  const float root = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  // A zero vector has no direction. An angle of 0 gives tan 0 and cos 1, so the callers' formulas
  // stay finite.
  if (root < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  return std::acos(Mathf::Clamp(Vector2::Dot(a, b) / root, -1.0f, 1.0f));
}

const Transform* CurrentCameraTransform() {
  Camera* camera = Camera::current();
  return camera != nullptr ? camera->transform() : nullptr;
}

}  // namespace

float MathUtil::DistanceSquared(const Vector3& p, const Vector3& q) {
  const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
  return dx * dx + dy * dy + dz * dz;
}

float MathUtil::DistanceSquaredCameraFlattened(const Vector3& p, const Vector3& q) {
  const float dx = p.x - q.x, dy = p.y - q.y;
  return dx * dx + dy * dy;
}

float MathUtil::VerticalDistanceSquaredCameraFlattened(const Vector3& p, const Vector3& q) {
  // The factor is squared with the difference: 1 unit sideways counts 100, as much as 10 units up
  // or down.
  const float dx = 10.0f * (p.x - q.x), dy = p.y - q.y;
  return dx * dx + dy * dy;
}

float MathUtil::ManhattanDistance(const Vector2& p, const Vector2& q) { return AbsFast(p.x - q.x) + AbsFast(p.y - q.y); }

float MathUtil::ManhattanDistanceInCameraSpace(const Vector2& p, const Vector2& q) {
  const Transform* camera = CurrentCameraTransform();
  if (camera == nullptr) {
    D::Error("Nav", "ManhattanDistanceInCameraSpace needs a camera");
    return ManhattanDistance(p, q);
  }
  return ManhattanDistanceInCameraSpace(*camera, p, q);
}

// Writes d as a step along the projected right axis r plus one along the projected forward axis
// a2, and adds their lengths. The signs fit a forward axis that leans away from r, towards the
// perpendicular. With r (1, 0), a2 (-0.6, 0.8) and d (0, 4), tan is 0.75 and cos 0.8, so the steps
// are 3 and 5 and the distance is 8.
float MathUtil::ManhattanDistanceInCameraSpace(const Transform& camera, const Vector2& p, const Vector2& q) {
  const Vector2 r = ScreenAxis(camera, Vector3(1.0f, 0.0f, 0.0f));
  const Vector2 perpendicular(-r.y, r.x);
  const Vector2 a2 = ScreenAxis(camera, Vector3(0.0f, 0.0f, 1.0f));
  const float theta = AngleBetween(a2, perpendicular);
  const Vector2 d = q - p;
  const float a = Vector2::Dot(d, r);
  const float b = Vector2::Dot(d, perpendicular);
  return AbsFast(a + b * AbsFast(std::tan(theta))) + AbsFast(b / AbsFast(std::cos(theta)));
}

void MathUtil::GetImpossibleManhattanVectors(const Vector3& worldVector, const Vector3& worldAxis1,
                                             const Vector3& worldAxis2, Vector3& xStep, Vector3& zStep) {
  const Transform* camera = CurrentCameraTransform();
  if (camera == nullptr) {
    D::Error("Nav", "GetImpossibleManhattanVectors needs a camera");
    // Zero steps give the caller defined outputs even without a camera.
    xStep = Vector3::zero;
    zStep = Vector3::zero;
    return;
  }
  GetImpossibleManhattanVectors(*camera, worldVector, worldAxis1, worldAxis2, xStep, zStep);
}

void MathUtil::GetImpossibleManhattanVectors(const Transform& camera, const Vector3& worldVector,
                                             const Vector3& worldAxis1, const Vector3& worldAxis2, Vector3& xStep,
                                             Vector3& zStep) {
  const Vector3 local = camera.InverseTransformVector(worldVector);
  const Vector2 v(local.x, local.y);
  const Vector2 a1 = ScreenAxis(camera, worldAxis1);
  const Vector2 p1(-a1.y, a1.x);
  const Vector2 a2 = ScreenAxis(camera, worldAxis2);
  const float theta = AngleBetween(a2, p1);
  // The same split as in ManhattanDistanceInCameraSpace, but the signs are kept, because a and b
  // scale the axes a1 and a2 into steps that may run backwards.
  const float a = Vector2::Dot(v, a1) + Vector2::Dot(v, p1) * AbsFast(std::tan(theta));
  const float b = Vector2::Dot(v, p1) / AbsFast(std::cos(theta));
  const Vector3 xs = camera.TransformDirection(Vector3(a1.x * a, a1.y * a, 0.0f));
  const Vector3 zs = camera.TransformDirection(Vector3(a2.x * b, a2.y * b, 0.0f));
  // The axes must be perpendicular unit vectors, so that the normal has the length 1 that
  // ProjectOnToObliquePlane relies on.
  const Vector3 normal = Vector3::Cross(worldAxis1, worldAxis2);
  const Vector3 forward = camera.forward();
  // Both steps still lie in the camera's own plane. Sliding them along the view direction brings
  // them into the plane of the world axes without changing their camera-local x and y.
  xStep = ProjectOnToObliquePlane(xs, normal, forward);
  zStep = ProjectOnToObliquePlane(zs, normal, forward);
}

Vector3 MathUtil::ProjectOnToObliquePlane(const Vector3& v, const Vector3& n, const Vector3& d) {
  const float vn = Vector3::Dot(v, n);
  const float p = (n * (vn / n.sqrMagnitude())).magnitude();
  // The sign choice makes p / s equal to -vn / (n · d) on either side of the plane. For v (0, 2,
  // 0), n (0, 1, 0) and d (0, -0.8, 0.6), p is 2 and s is 0.8, so v moves by 2.5 d to (0, 0, 1.5).
  const float s = vn < 0.0f ? Vector3::Dot(n, d) : -Vector3::Dot(n, d);
  // A direction along the plane never meets it: keep the vector rather than hand back NaN.
  if (s == 0.0f) return v;
  return v + d * (p / s);
}

// The line has no ends, so the result may lie behind lineBegin. lineDir may have any length but
// zero.
Vector3 MathUtil::ProjectPointOntoLine(const Vector3& lineBegin, const Vector3& lineDir, const Vector3& point) {
  const Vector3 u = lineDir.normalized();
  return lineBegin + u * Vector3::Dot(point - lineBegin, u);
}

// Blends element by element, so a mix of two rotations is in general not a rotation; t is held to
// 0..1.
Matrix4x4 MathUtil::MatrixLerp(const Matrix4x4& from, const Matrix4x4& to, float t) {
  const float k = Mathf::Clamp01(t);
  Matrix4x4 out;
  for (int i = 0; i < 16; ++i) out[i] = from[i] + (to[i] - from[i]) * k;
  return out;
}

// precision is the number of steps per unit and must not be zero: 1000 turns 1.23456 into 1.235.
float MathUtil::QuantizeFloat(float value, float precision) {
  const float x = value * precision;
  const float whole = std::trunc(x);
  const float fraction = x - whole;
  float rounded;
  // Only an exact tie looks at whether the whole part is even: 2.5 goes to 2, 3.5 to 4 and -3.5 to
  // -4.
  if (fraction == 0.5f || fraction == -0.5f) {
    const bool even = std::fmod(whole, 2.0f) == 0.0f;
    rounded = even ? whole : whole + (x < 0.0f ? -1.0f : 1.0f);
  } else {
    rounded = x >= 0.0f ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
  }
  return rounded / precision;
}

Vector3 MathUtil::QuantizeVector3(const Vector3& v) {
  return Vector3(QuantizeFloat(v.x, 1000.0f), QuantizeFloat(v.y, 1000.0f), QuantizeFloat(v.z, 1000.0f));
}

// Each component is rounded on its own and moves by about 0.0005 at most, so the length can drift
// slightly from 1.
Quaternion MathUtil::QuantizeQuaternion(const Quaternion& q) {
  Quaternion out;
  out.x = QuantizeFloat(q.x, 1000.0f);
  out.y = QuantizeFloat(q.y, 1000.0f);
  out.z = QuantizeFloat(q.z, 1000.0f);
  out.w = QuantizeFloat(q.w, 1000.0f);
  return out;
}
