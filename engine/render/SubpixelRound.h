#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// llround(double(v) * scale) for a power-of-two scale and |v * scale| below 2^52, without the library call.
// The product is exact, and so is adding a signed half to it (a float's 24 bits and the half fit a double),
// so truncating the sum rounds half away from zero just as llround does.
inline std::int64_t RoundScaled(float v, double scale) {
  const double d = static_cast<double>(v) * scale;
  return static_cast<std::int64_t>(d + std::copysign(0.5, d));
}

}  // namespace engine
