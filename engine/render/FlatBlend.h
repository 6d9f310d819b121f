#pragma once

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// FlatBlend::Over for four target words at a time, as the one-pixel blend pairs its channels: r and b in the two
// 16-bit halves of each word, and g and alpha in another, shifted down, so no bytes are unpacked or packed. The
// sums are the same and stay below 2^16: a colour channel's t * ia + s * sa + 128 is at most 65,153, and
// alpha's t * ia + 127, whose division by 255 is (v + 1 + (v >> 8)) >> 8, exact for every v below 65,535. That
// quotient is at most ia, so sa plus it needs no clamp.
struct FlatBlendWide {
  __m128i inverse, addRB, addGA, oneA, sourceA;
  explicit FlatBlendWide(std::uint32_t source) {
    const FlatBlend one(source);
    const auto r = static_cast<int>((source & 0xFFu) * one.sa + 128u), g = static_cast<int>(one.sourceG);
    const auto b = static_cast<int>(((source >> 16) & 0xFFu) * one.sa + 128u);
    inverse = _mm_set1_epi16(static_cast<short>(one.ia));
    addRB = _mm_set1_epi32(r | (b << 16));
    addGA = _mm_set1_epi32(g | (127 << 16));
    oneA = _mm_set1_epi32(1 << 16);
    sourceA = _mm_set1_epi32(static_cast<int>(one.sa) << 16);
  }
  __m128i Over(__m128i target) const {
    const __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(target, _mm_set1_epi32(0x00FF00FF)), inverse), addRB);
    const __m128i rbOut = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
    const __m128i ga = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(target, 8), inverse), addGA);
    // g rounds as r and b do; alpha's lane takes the one more that its division needs, then the source's alpha.
    const __m128i gaOut = _mm_add_epi16(
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(ga, _mm_srli_epi16(ga, 8)), oneA), 8), sourceA);
    return _mm_or_si128(rbOut, _mm_slli_epi16(gaOut, 8));
  }
};
#endif

}  // namespace engine
