/*
 * Drives one transform along a curve from a start value to an end value. Initalise fills the
 * record and writes the first pose, and Advance adds time and writes the next, both through
 * Sample. Once complete, a record ignores Advance until it is initialised again.
 */
#include "logic/tweens/Tween.h"
#include "core/RunFlags.h"


void Tween::Initalise(Type type, Transform* target, const Vector3& from, const Vector3& to, float duration,
                      const AnimationCurve& curve) {
  Initalise(type, target, curve, from, to, duration, 0.0f, Vector3::up);
}

void Tween::Initalise(Type type, Transform* target, const AnimationCurve& curve, const Vector3& from,
                      const Vector3& to, float duration, float rotateThroughAngle, const Vector3& rotateAxis) {
  this->from = from;
  this->to = to;
  this->curve = curve;
  this->target = target;
  axis = rotateAxis;
  throughAngle = rotateThroughAngle;
  this->duration = duration;
  strategyType = type;
  runTime = 0.0f;
  complete = false;
  ++_generation;
  initRotation = target != nullptr ? target->localRotation() : Quaternion::identity;
  Sample();
  if (duration <= 0.0f || RunFlags::FASTFORWARD) {
    // Setting the full time makes the curve be read at 1, so the final pose follows the curve's
    // last value.
    runTime = duration;
    Sample();
    complete = true;
  }
}

float Tween::progress() const {
  if (duration <= 0.0f) return 1.0f;
  return Mathf::Clamp01(curve.Evaluate(runTime / duration));
}

void Tween::Advance(float deltaTime) {
  if (complete) return;
  runTime += deltaTime;
  Sample();
  if (runTime >= duration) complete = true;
}

void Tween::Sample() {
  Transform* transform = target.get();
  // Without a target nothing is written, but Advance still counts time, so the record completes
  // and becomes free.
  if (transform == nullptr) return;
  const float k = progress();
  switch (strategyType) {
    case Type::Transform: transform->SetPosition(from + (to - from) * k); break;
    case Type::LocalTransform: transform->SetLocalPosition(from + (to - from) * k); break;
    case Type::Scale: transform->SetLocalScale(from + (to - from) * k); break;
    case Type::RotateFromTo:
      transform->SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), k));
      break;
    case Type::RotateThroughAngleAxis:
      // The angle itself is scaled, so whole turns survive: 720 degrees at k 0.25 is a half turn.
      // Starting from initRotation each time keeps steps from adding up.
      transform->SetLocalRotation(Quaternion::AngleAxis(throughAngle * k, axis) * initRotation);
      break;
  }
}
