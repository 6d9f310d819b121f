#pragma once

#include "core/Prelude.h"

// A rigid frame (turn, then shift), copied by value. T2 * T1 applies T1 first.
struct FrameTransform {
  Quaternion Orientation = Quaternion::identity;
  Vector3 Translation = Vector3::zero;

  static const FrameTransform identity;

  FrameTransform() = default;
  FrameTransform(const Quaternion& orientation, const Vector3& translation)
      : Orientation(orientation), Translation(translation) {}
  FrameTransform(const Transform* transform, bool relativeToParent) { Set(transform, relativeToParent); }

  void Set(const Quaternion& rotation, const Vector3& position) {
    Orientation = rotation;
    Translation = position;
  }
  void Set(const FrameTransform& other) { *this = other; }
  // Identity for no transform; its local pose when relativeToParent, else its world pose.
  void Set(const Transform* transform, bool relativeToParent);

  friend FrameTransform operator*(const FrameTransform& t2, const FrameTransform& t1) {
    return {t2.Orientation * t1.Orientation, t2.Orientation * t1.Translation + t2.Translation};
  }
  friend Vector3 operator*(const FrameTransform& t, const Vector3& v) { return t.Orientation * v + t.Translation; }

  static FrameTransform Inverse(const FrameTransform& t);
  static Vector3 ConvertPointBetweenFrames(const Vector3& point, const FrameTransform& originFrame,
                                           const FrameTransform& destinationFrame);
};
