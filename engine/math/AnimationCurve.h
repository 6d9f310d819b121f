#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). An infinite tangent makes its segment a step.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A curve of keys in time order, held constant before the first key and after the last.
class AnimationCurve {
 public:
  // Kept sorted by time with no two keys at the same time; edit through AddKey/MoveKey/RemoveKey, or
  // re-sort after writing it directly.
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  // Sorts the keys; of keys sharing a time, the first one given stays.
  AnimationCurve(std::initializer_list<Keyframe> keyframes);

  // Cubic Hermite between keys: the left key's outTangent and the right key's inTangent, scaled by the
  // segment's duration. 0 for an empty curve.
  float Evaluate(float time) const;
  // The index the key landed at, or -1 (and no change) when a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces the key at index and re-sorts; returns its new index, or -1 (and no change) when another key
  // already has the new time or index is out of range.
  int MoveKey(int index, const Keyframe& key);
  // Out-of-range indices are ignored.
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys.size()); }

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd). Equal times give one key
  // holding valueEnd.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: the smoothstep between the two values.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace engine
