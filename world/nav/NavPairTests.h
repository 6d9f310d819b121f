#pragma once

#include <cmath>

#include "core/Prelude.h"

// The cheap pair tests of link building, in one form for every caller so that each pass rounds alike.
namespace NavPairTests {

inline float FlatDistanceSquared(float px, float py, float qx, float qy) {
  const float dx = px - qx;
  const float dy = py - qy;
  return dx * dx + dy * dy;
}

inline float FlatDistanceSquared(const Vector3& p, const Vector3& q) { return FlatDistanceSquared(p.x, p.y, q.x, q.y); }

// A pair is tested only from its nearer edge (or between equals).
inline bool NearerOrSameDepth(float depthA, float depthB) {
  constexpr float kSameDepth = 0.001f;
  return depthA <= depthB || std::fabs(depthA - depthB) < kSameDepth;
}

}  // namespace NavPairTests
