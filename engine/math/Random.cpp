#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

}  // namespace

void RandomGenerator::InitState(int seed) {
  std::uint64_t mix = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = SplitMix64(mix);
  const std::uint64_t b = SplitMix64(mix);
  SetState({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
            static_cast<std::uint32_t>(b >> 32)});
}

void RandomGenerator::SetState(const State& state) {
  // An all-zero state would repeat zero forever; it stands for the seed-0 stream instead.
  _state = state == State{} ? RandomGenerator(0).state() : state;
}

std::uint32_t RandomGenerator::NextUInt() {
  std::uint32_t t = _state.s0 ^ (_state.s0 << 11);
  _state.s0 = _state.s1;
  _state.s1 = _state.s2;
  _state.s2 = _state.s3;
  _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ (t ^ (t >> 8));
  return _state.s3;
}

float RandomGenerator::value() {
  // 24 bits fit a float exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
  const float t = value();
  // Weighted sum rather than min + (max - min) * t: exact at both ends and no overflow for wide ranges.
  const float result = min * (1.0f - t) + max * t;
  return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without the bias of a modulo.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector2 RandomGenerator::insideUnitCircle() {
  const float angle = value() * kTwoPi;
  // sqrt keeps the density uniform over the area.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomGenerator::onUnitSphere() {
  const float z = value() * 2.0f - 1.0f;
  const float angle = value() * kTwoPi;
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Vector3 RandomGenerator::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  return direction * std::cbrt(value());
}

Quaternion RandomGenerator::rotation() {
  const float u1 = value();
  const float a = value() * kTwoPi;
  const float b = value() * kTwoPi;
  const float low = std::sqrt(1.0f - u1);
  const float high = std::sqrt(u1);
  return Quaternion(low * std::sin(a), low * std::cos(a), high * std::sin(b), high * std::cos(b)).normalized();
}

RandomGenerator& Random::Generator() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace engine
