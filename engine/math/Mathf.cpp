/*
 * Scalar helpers for angles, easing, rounding, powers of two, noise and the sRGB curve. The angle
 * functions reduce to DeltaAngle, which rests on Repeat, so the wrapping rule is set there.
 * PerlinNoise reads a permutation table fixed at compile time. Nothing here keeps mutable state;
 * SmoothDamp carries its velocity in the caller's variable.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// An empty list gives zero. Comparisons with NaN are false, so a NaN in first place stays and a
// later one is skipped; MaxOf does the same.
template <class T>
T MinOf(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  T best = *values.begin();
  for (T v : values) best = v < best ? v : best;
  return best;
}

template <class T>
T MaxOf(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  T best = *values.begin();
  for (T v : values) best = v > best ? v : best;
  return best;
}

// A fixed shuffle of 0..255, repeated once so lookups never wrap. Built at compile time from a constant
// seed: the noise must be the same on every machine and every run.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0x6272697365;
  // A Fisher-Yates shuffle: each entry swaps with one at or below it, so every value still occurs
  // exactly once. Changing the seed or the mixing steps changes all noise output.
  for (int i = 255; i > 0; --i) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const int j = static_cast<int>(z % static_cast<std::uint64_t>(i + 1));
    std::swap(p[i], p[j]);
  }
  std::array<std::uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Rises from 0 to 1 with zero first and second derivatives at both ends, so neighbouring noise
// cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradients: the diagonals and the axes. None is longer than sqrt(2), which keeps the raw noise
// within [-1, 1].
float Gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning the target when it is within reach prevents overshoot and lets the value settle
  // exactly.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given, not as current + delta: 350 to 10 with a limit
  // of 30 gives 10, while a limit of 5 gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// The shorter signed turn, in (-180, 180]: 350 to 10 is 20, and 10 to 350 is -20.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // floor, unlike fmod, wraps negatives upwards: t = -1 with length 3 gives 2. The clamp absorbs
  // rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // A triangle wave: with length 3, t = 4 gives 3 - 1 = 2.
  return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// A critically damped spring advanced by one step. Pass the same currentVelocity on each call,
// since it holds the motion between steps.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // A paused frame leaves both value and velocity alone, and output stays free of a zero step.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate stand-in for exp(-x) over the range a frame step covers.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the gap the spring sees limits its speed: maxSpeed 10 with smoothTime 0.5 allows a
  // gap of 5.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float reachable = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = reachable + (change + temp) * decay;
  // Never step past the real target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    // Without this the leftover velocity would push the next step past the target.
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Aims along the shorter turn, so going from 350 to 10 heads for 370 and the result may leave
  // 0..360.
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Round(float f) {
  // In double the fraction is exact, so a tie is recognised as a tie.
  const double d = f;
  const double lower = std::floor(d);
  const double fraction = d - lower;
  if (fraction < 0.5) return static_cast<float>(lower);
  if (fraction > 0.5) return static_cast<float>(lower + 1.0);
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return static_cast<float>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
}

int Mathf::TruncToInt(float f) {
  if (std::isnan(f)) return 0;
  // Casting an out-of-range float to int is undefined. The bound is 2^31 because INT_MAX itself
  // has no exact float.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  const int next = NextPowerOfTwo(value);
  if (next == value) return value;
  const int previous = next / 2;
  if (next == (1 << 30) && value > next) return next;
  // Ties go up: 5 gives 4, but 6 lies midway and gives 8.
  return value - previous < next - value ? previous : next;
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  if (value > (1 << 30)) return 1 << 30;
  // Subtracting one first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 17 becomes 16, then 31, and returns 32.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

float Mathf::PerlinNoise(float x, float y) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // The mask makes the pattern repeat every 256 units and maps negative cells into the table, -1
  // to 255.
  const int xi = FloorToInt(fx) & 255;
  const int yi = FloorToInt(fy) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const auto& p = kPermutation;
  // Hashes of the four cell corners. The largest index is 255 + 255 + 1 = 511, the last entry of
  // the doubled table.
  const int aa = p[p[xi] + yi];
  const int ab = p[p[xi] + yi + 1];
  const int ba = p[p[xi + 1] + yi];
  const int bb = p[p[xi + 1] + yi + 1];
  const float bottom = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
  const float top = LerpUnclamped(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
  // Maps [-1, 1] to [0, 1]. At whole-number coordinates the offsets are zero, so the result is
  // 0.5.
  return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}

float Mathf::GammaToLinearSpace(float value) {
  // The straight segment also takes negative values, which pow could not raise to a fractional
  // power.
  if (value <= 0.04045f) return value / 12.92f;
  return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
  if (value <= 0.0031308f) return value * 12.92f;
  return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
