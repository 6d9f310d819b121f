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
// FlatBlend::Over for four target words at a time, a channel to a 16-bit lane. The sums are the same, and stay
// below 2^16: a colour channel's t * ia + s * sa + 128 is at most 65,153, and alpha's t * ia + 127, whose
// division by 255 is (v + 1 + (v >> 8)) >> 8, exact for every v below 65,535.
struct FlatBlendWide {
  __m128i inverse, add, alphaLanes, sourceAlpha;
  explicit FlatBlendWide(std::uint32_t source) {
    const FlatBlend one(source);
    const auto sa = static_cast<short>(one.sa);
    const auto r = static_cast<short>((source & 0xFFu) * one.sa + 128u), g = static_cast<short>(one.sourceG);
    const auto b = static_cast<short>(((source >> 16) & 0xFFu) * one.sa + 128u);
    inverse = _mm_set1_epi16(static_cast<short>(one.ia));
    add = _mm_setr_epi16(r, g, b, 127, r, g, b, 127);
    alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    sourceAlpha = _mm_setr_epi16(0, 0, 0, sa, 0, 0, 0, sa);
  }
  __m128i Over(__m128i target) const {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(Lanes(_mm_unpacklo_epi8(target, zero)), Lanes(_mm_unpackhi_epi8(target, zero)));
  }

 private:
  // Two pixels' channels, r, g, b, a each.
  __m128i Lanes(__m128i t) const {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, inverse), add);
    const __m128i shifted = _mm_srli_epi16(v, 8);
    const __m128i colour = _mm_srli_epi16(_mm_add_epi16(v, shifted), 8);
    const __m128i quotient = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), shifted), 8);
    const __m128i alpha = _mm_min_epi16(_mm_add_epi16(sourceAlpha, quotient), _mm_set1_epi16(255));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
  }
};
#endif

}  // namespace engine
