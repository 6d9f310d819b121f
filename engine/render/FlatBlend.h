#pragma once

#include <bit>
#include <cstdint>

namespace engine {

// Source-alpha blending of one fixed source word over others, two channels per multiply: each channel's sum
// stays below 2^16, so r and b share a word without carrying into each other. The same rounded integer blend
// as the shaded path: (s * a + d * (255 - a)) / 255, and alpha a + d.a * (255 - a) / 255, at most 255.
struct FlatBlend {
  static_assert(std::endian::native == std::endian::little, "channels are read from pixel words by shifts");
  std::uint32_t sourceRB, sourceG, sa, ia;
  explicit FlatBlend(std::uint32_t source)
      : sourceRB(((source & 0xFFu) * (source >> 24) + 128u) | ((((source >> 16) & 0xFFu) * (source >> 24) + 128u) << 16)),
        sourceG(((source >> 8) & 0xFFu) * (source >> 24) + 128u),
        sa(source >> 24),
        ia(255u - (source >> 24)) {}
  std::uint32_t Over(std::uint32_t target) const {
    std::uint32_t rb = (target & 0x00FF00FFu) * ia + sourceRB;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t g = ((target >> 8) & 0xFFu) * ia + sourceG;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    std::uint32_t a = sa + ((target >> 24) * ia + 127u) / 255u;
    a = a < 255u ? a : 255u;
    return rb | (g << 8) | (a << 24);
  }
};

}  // namespace engine
