#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

// Operations written once for Vector2, Vector3 and Vector4; included by their sources only.
namespace engine::vector_ops {

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
  const V difference = target - current;
  const float sqrDistance = V::Dot(difference, difference);
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + difference * (maxDistanceDelta / std::sqrt(sqrDistance));
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
  const float sqrLength = V::Dot(v, v);
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

// The scalar spring of Mathf::SmoothDamp applied to the whole vector, so the path stays straight.
template <class V>
V SmoothDamp(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const V reachable = current - change;
  const V temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  V output = reachable + (change + temp) * decay;
  if (V::Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = V();
  }
  return output;
}

}  // namespace engine::vector_ops
