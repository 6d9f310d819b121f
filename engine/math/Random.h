#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A small deterministic generator (xorshift128, seeded through splitmix64): the same seed gives the same
// sequence on every machine. Not for anything secret.
class RandomGenerator {
 public:
  struct State {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;
    friend constexpr bool operator==(const State&, const State&) = default;
  };

  // As if seeded with 0.
  RandomGenerator() : RandomGenerator(0) {}
  explicit RandomGenerator(int seed) { InitState(seed); }

  void InitState(int seed);
  // Save and restore the exact position in the sequence. An all-zero state is not one the generator can
  // be in; it restores as the seed-0 stream.
  State state() const { return _state; }
  void SetState(const State& state);

  std::uint32_t NextUInt();
  // [0, 1], both ends included.
  float value();
  // [min, max], both ends included; min > max is allowed and gives [max, min].
  float Range(float min, float max);
  // [min, max): max is excluded; gives min when max <= min.
  int Range(int min, int max);
  // Range(0, 1.5f) and the like mean the float range.
  template <class A, class B>
  requires math_detail::FloatMix<A, B>
  float Range(A min, B max) { return Range(static_cast<float>(min), static_cast<float>(max)); }
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniform over all rotations.
  Quaternion rotation();

 private:
  State _state;
};

// The engine's shared stream. Starts as if InitState(0) was called: nothing here reads the clock, so a
// host that wants varied runs seeds it itself. Not thread-safe.
class Random {
 public:
  static void InitState(int seed) { Generator().InitState(seed); }
  static RandomGenerator::State state() { return Generator().state(); }
  static void SetState(const RandomGenerator::State& state) { Generator().SetState(state); }

  static float value() { return Generator().value(); }
  static float Range(float min, float max) { return Generator().Range(min, max); }
  static int Range(int min, int max) { return Generator().Range(min, max); }
  template <class A, class B>
  requires math_detail::FloatMix<A, B>
  static float Range(A min, B max) { return Generator().Range(static_cast<float>(min), static_cast<float>(max)); }
  static Vector2 insideUnitCircle() { return Generator().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Generator().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return Generator().onUnitSphere(); }
  static Quaternion rotation() { return Generator().rotation(); }

  static RandomGenerator& Generator();
};

}  // namespace engine
