#pragma once

#include <bit>
#include <cstdint>

namespace engine {

// A value stepped along a row by float additions, v[i + 1] = v[i] + d, each sum rounded. While every v[i]
// keeps one sign and one exponent, and is not the lowest value of that exponent, each sum rounds onto the same
// grid of spacing `ulp` by the same amount (unless d is exactly half way between two grid steps), so
// v[i] = v[0] + i * D exactly, with D = d rounded to the grid. Both the product and the sum are then exact in
// float, so a row's values can be computed independently of one another, bit for bit the same as the chain.
// Exactly returns false when that does not hold for v[0] .. v[count - 1]; the caller then steps the chain.
// Many rows share one d, and D depends only on a start's exponent, so it is worked out again only when that
// changes; each row then costs a range check.
class SteppedRows {
 public:
  explicit SteppedRows(float d) : _d(d) {}

  bool Exactly(float v0, int count, float& step) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v0);
    const int key = static_cast<int>(bits >> 23);  // the sign and the exponent
    if (key != _key) Measure(key);
    const std::int64_t mantissa = static_cast<std::int64_t>(bits & 0x7FFFFFu);
    if (!_usable || mantissa == 0 || count < 1) return false;
    // In units of the grid, the mantissa moves by m per step (against it when negative), and must stay inside
    // the exponent's range without reaching its lowest value.
    const std::int64_t last = mantissa + _move * static_cast<std::int64_t>(count - 1);
    if (last <= 0 || last >= (std::int64_t{1} << 23)) return false;
    step = _step;
    return true;
  }

 private:
  void Measure(int key) {
    _key = key;
    _usable = false;
    const int exponent = key & 0xFF;
    // Far from the smallest exponents, so the grid spacing is itself a normal float; no infinity or NaN.
    if (exponent < 32 || exponent == 255) return;
    const float ulp = std::bit_cast<float>(static_cast<std::uint32_t>(exponent - 23) << 23);     // 2^(exponent - 150)
    const float perUlp = std::bit_cast<float>(static_cast<std::uint32_t>(277 - exponent) << 23);  // and 1 / that
    const float units = _d * perUlp;  // exact: a power-of-two scale (what underflows is far below half a step)
    if (!(units > -8388608.0f && units < 8388608.0f)) return;  // also NaN and infinite steps
    std::int64_t m = static_cast<std::int64_t>(units);  // toward zero, then to the nearest
    const float rest = units - static_cast<float>(m);   // exact, in (-1, 1)
    if (rest == 0.5f || rest == -0.5f) return;          // a tie rounds by the parity of the value, which changes
    m += rest > 0.5f ? 1 : (rest < -0.5f ? -1 : 0);
    _move = (key & 0x100) != 0 ? -m : m;
    _step = static_cast<float>(m) * ulp;
    _usable = true;
  }

  float _d;
  int _key = -1;  // none measured yet
  bool _usable = false;
  std::int64_t _move = 0;
  float _step = 0.0f;
};

// One row on its own.
inline bool SteppedExactly(float v0, float d, int count, float& step) { return SteppedRows(d).Exactly(v0, count, step); }

}  // namespace engine
