#pragma once

#include "logic/tweens/TweenParameters.h"

// One pooled motion of a transform: positions, Euler angles (degrees) or scales from one value to another,
// or a turn through an angle about an axis. A record is free while complete.
class Tween {
 public:
  enum class Type { RotateFromTo = 0, RotateThroughAngleAxis = 1, Transform = 2, LocalTransform = 3, Scale = 4 };

  Vector3 from;
  Vector3 to;
  Vector3 axis;
  float throughAngle = 0.0f;  // degrees
  float duration = 0.0f;      // seconds
  AnimationCurve curve;
  Ref<Transform> target;
  Quaternion initRotation;
  float runTime = 0.0f;
  bool complete = true;
  Type strategyType = Type::Transform;

  void Initalise(Type type, Transform* target, const Vector3& from, const Vector3& to, float duration,
                 const AnimationCurve& curve);
  // Sets up and places the target at its start value at once; with no duration, or while fast-forwarding,
  // at its end value, complete.
  void Initalise(Type type, Transform* target, const AnimationCurve& curve, const Vector3& from, const Vector3& to,
                 float duration, float rotateThroughAngle, const Vector3& rotateAxis);

  // clamp01(curve(runTime / duration)); 1 without a duration.
  float progress() const;
  bool Complete() const { return complete; }
  // One frame of scaled time.
  void Advance(float deltaTime);
  // Counts initialisations, so a routine can tell its motion from a later one in the same record.
  int generation() const { return _generation; }

 private:
  void Sample();
  int _generation = 0;
};
