#pragma once

#include "core/Prelude.h"

// Distances measured on screen, the oblique decomposition of on-screen vectors into steps along two world
// axes, projections, a matrix blend and the rounding save records use.
class MathUtil {
 public:
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;

  static float AbsFast(float a) { return a < 0.0f ? -a : a; }
  static float DistanceSquared(const Vector3& p, const Vector3& q);
  // z ignored: callers pass camera-space positions.
  static float DistanceSquaredCameraFlattened(const Vector3& p, const Vector3& q);
  // Horizontal differences weigh ten times, so the nearest point is the one most nearly above or below.
  static float VerticalDistanceSquaredCameraFlattened(const Vector3& p, const Vector3& q);
  static float ManhattanDistance(const Vector2& p, const Vector2& q);
  // On-screen steps along the projected world right and forward that lead from p to q.
  static float ManhattanDistanceInCameraSpace(const Vector2& p, const Vector2& q);
  static float ManhattanDistanceInCameraSpace(const Transform& camera, const Vector2& p, const Vector2& q);
  // Two world steps, in the plane of the two axes, that add up to worldVector as seen through the camera.
  static void GetImpossibleManhattanVectors(const Vector3& worldVector, const Vector3& worldAxis1,
                                            const Vector3& worldAxis2, Vector3& xStep, Vector3& zStep);
  static void GetImpossibleManhattanVectors(const Transform& camera, const Vector3& worldVector,
                                            const Vector3& worldAxis1, const Vector3& worldAxis2, Vector3& xStep,
                                            Vector3& zStep);
  // Where the line through v along d meets the plane through the origin with normal n (unit n); v itself
  // when d runs along the plane.
  static Vector3 ProjectOnToObliquePlane(const Vector3& v, const Vector3& planeNormal, const Vector3& projectDir);
  static Vector3 ProjectPointOntoLine(const Vector3& lineBegin, const Vector3& lineDir, const Vector3& point);
  static Matrix4x4 MatrixLerp(const Matrix4x4& from, const Matrix4x4& to, float t);
  // value × precision rounded to the nearest integer (ties to even), divided by precision.
  static float QuantizeFloat(float value, float precision);
  static Vector3 QuantizeVector3(const Vector3& vector);
  // Not renormalised.
  static Quaternion QuantizeQuaternion(const Quaternion& quaternion);
};

inline const Vector3 MathUtil::up{0.0f, 1.0f, 0.0f};
inline const Vector3 MathUtil::down{0.0f, -1.0f, 0.0f};
inline const Vector3 MathUtil::left{-1.0f, 0.0f, 0.0f};
inline const Vector3 MathUtil::right{1.0f, 0.0f, 0.0f};
