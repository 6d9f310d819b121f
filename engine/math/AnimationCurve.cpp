/*
 * Builds and samples keyed float curves. AddKey inserts each key at its place in time order, and
 * Evaluate relies on that order for its binary search. The constructor, MoveKey and the factory
 * functions all go through AddKey, so sorting and the refusal of duplicate times live in one
 * place.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes) {
  for (const Keyframe& key : keyframes) AddKey(key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (!(time > first.time)) return first.value;  // also catches NaN
  if (time >= last.time) return last.value;
  // The returns above leave time strictly between the outer keys, so in a sorted curve right is
  // neither begin() nor end() and right - 1 is valid.
  const auto right =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *right;
  const Keyframe& a = *(right - 1);
  // A step holds the left value until the next key; an infinite tangent would turn the sum below
  // into infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float duration = b.time - a.time;
  const float s = (time - a.time) / duration;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights: with flat tangents and values 0 and 1, s = 0.25 gives h01 = 0.15625, which is
  // the result.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * duration * a.outTangent + h01 * b.value + h11 * duration * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), key.time, EarlierThan);
  // Only the first key not earlier than key.time can share its time.
  if (at != keys.end() && at->time == key.time) return -1;
  const auto index = at - keys.begin();
  keys.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  for (int i = 0; i < length(); ++i) {
    // Tested before the erase, so a refusal leaves the curve untouched.
    if (i != index && keys[i].time == key.time) return -1;
  }
  keys.erase(keys.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueEnd)};
  // Reversed times work too: both differences change sign, and AddKey sorts the keys.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueEnd)};
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

}  // namespace engine
