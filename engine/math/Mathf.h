#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace math_detail {
// A call that mixes ints and floats, such as Max(0, speed) or Clamp(t, 0, 1), means the float overload;
// without this it would be ambiguous between the int and float ones.
template <class... T>
concept FloatMix = (std::is_arithmetic_v<T> && ...) && (std::is_floating_point_v<T> || ...) &&
                   !(std::is_same_v<T, float> && ...);
}  // namespace math_detail

// Scalar maths in single precision. Game thresholds are tuned against float results, so nothing here
// silently widens to double in a way that changes an answer.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int i) { return i < 0 ? -i : i; }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // An empty list gives 0.
  static float Min(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static float Max(std::initializer_list<float> values);
  static int Max(std::initializer_list<int> values);
  template <class A, class B>
  requires math_detail::FloatMix<A, B>
  static constexpr float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
  template <class A, class B>
  requires math_detail::FloatMix<A, B>
  static constexpr float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  template <class V, class A, class B>
  requires math_detail::FloatMix<V, A, B>
  static constexpr float Clamp(V value, A min, B max) {
    return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b, so callers never divide by an empty range.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Interpolates along the shorter way round; the result is not wrapped into [0, 360).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // t wrapped into [0, length]; length itself can come back through float rounding. 0 for length <= 0.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float SmoothStep(float from, float to, float t);

  // Critically damped spring towards target. deltaTime is always the last argument (there is no global
  // clock here); a non-positive deltaTime leaves current and currentVelocity as they are.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  // Ties go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2), whatever the FPU rounding mode.
  static float Round(float f);
  static int RoundToInt(float f) { return TruncToInt(Round(f)); }
  static float Floor(float f) { return std::floor(f); }
  static int FloorToInt(float f) { return TruncToInt(std::floor(f)); }
  static float Ceil(float f) { return std::ceil(f); }
  static int CeilToInt(float f) { return TruncToInt(std::ceil(f)); }
  // The float-to-int cast: truncates toward zero. Unlike a bare cast it saturates at the int range and
  // gives 0 for NaN instead of being undefined.
  static int TruncToInt(float f);

  // 1 for zero (and negative zero), -1 only for negative values.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  // Relative tolerance of 1e-6, with a floor of a few denormals so that zero compares equal only to
  // (almost) exact zero.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // The game's float %: the result takes the sign of the dividend.
  static float Fmod(float a, float b) { return std::fmod(a, b); }

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Values up to 1 give 1; an exact middle (3, 6, 12...) goes up; saturates at 2^30.
  static int ClosestPowerOfTwo(int value);
  // The smallest power of two >= value: values up to 1 give 1; saturates at 2^30.
  static int NextPowerOfTwo(int value);

  // Deterministic 2D gradient noise in [0, 1]; 0.5 at every integer lattice point.
  static float PerlinNoise(float x, float y);

  // The sRGB transfer curve.
  static float GammaToLinearSpace(float value);
  static float LinearToGammaSpace(float value);
};

}  // namespace engine
