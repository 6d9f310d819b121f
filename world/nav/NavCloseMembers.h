#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/nav/NavPairTests.h"
#include "world/nav/NavRebuildArrays.h"

// The face, depth and screen-distance rejects of one edge against the members [from, to) of a test set, at
// most kBlock of them: the places of those that pass go to `close`, in set order, and the count is returned.
// `close` holds kRoom places: the fast form writes a few past the last that passed.
namespace NavCloseMembers {

constexpr int kBlock = 32;
constexpr int kRoom = kBlock + 3;
using SetMember = NavRebuildArrays::SetMember;

// One member at a time, with NavPairTests' own tests.
inline int Plain(const SetMember* set, int from, int to, float depth, float ax, float ay, float toleranceSq, int face,
                 int* close) {
  int found = 0;
  for (int k = from; k < to; ++k) {
    const SetMember& b = set[k];
    close[found] = k;
    found += NavPairTests::NearerOrSameDepthBit(depth, b.faceDepth) &
             static_cast<int>(NavPairTests::FlatDistanceSquared(ax, ay, b.x, b.y) <= toleranceSq) &
             static_cast<int>(b.face != face);
  }
  return found;
}

#if defined(__SSE2__)
// Four members a step, with the same operations in the same order as Plain, lane by lane (no fused
// multiply-add in either), so the same members pass. The set keeps NavRebuildArrays::kSetPadding members past
// its last, so the last step may read up to three past `to`; those lanes are masked off.
static_assert(offsetof(SetMember, y) == 4 && offsetof(SetMember, faceDepth) == 8 && offsetof(SetMember, face) == 12);
static_assert(NavRebuildArrays::kSetPadding >= 3);
inline int Find(const SetMember* set, int from, int to, float depth, float ax, float ay, float toleranceSq, int face,
                int* close) {
  const __m128 d = _mm_set1_ps(depth), x = _mm_set1_ps(ax), y = _mm_set1_ps(ay), tolerance = _mm_set1_ps(toleranceSq);
  const __m128 sameDepth = _mm_set1_ps(NavPairTests::kSameDepth);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128i ownFace = _mm_set1_epi32(face);
  const __m128i end = _mm_sub_epi32(_mm_set1_epi32(to), _mm_setr_epi32(0, 1, 2, 3));  // lane j is in while k < to - j
  // By the lanes that pass, as bits: their offsets, first to last, and how many there are.
  alignas(16) static constexpr std::int32_t kLanes[16][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0},
      {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0}, {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
  static constexpr std::uint8_t kCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  const std::int32_t* lanes = &kLanes[0][0];
  __m128i places = _mm_set1_epi32(from);
  int found = 0;
  for (int k = from; k < to; k += 4, places = _mm_add_epi32(places, _mm_set1_epi32(4))) {
    // A member's first four fields, one load each, turned into one field of four members each.
    __m128 bx = _mm_loadu_ps(&set[k].x);
    __m128 by = _mm_loadu_ps(&set[k + 1].x);
    __m128 bd = _mm_loadu_ps(&set[k + 2].x);
    __m128 faces = _mm_loadu_ps(&set[k + 3].x);
    _MM_TRANSPOSE4_PS(bx, by, bd, faces);
    const __m128 dx = _mm_sub_ps(x, bx);
    const __m128 dy = _mm_sub_ps(y, by);
    const __m128 near = _mm_cmple_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), tolerance);
    const __m128 nearer = _mm_or_ps(_mm_cmple_ps(d, bd), _mm_cmplt_ps(_mm_and_ps(_mm_sub_ps(d, bd), magnitude), sameDepth));
    const __m128 own = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(faces), ownFace));
    // Lanes past `to` are masked by a compare, not a branch: the last step's length varies at random.
    const __m128 inSet = _mm_castsi128_ps(_mm_cmplt_epi32(places, end));
    const auto bits =
        static_cast<unsigned>(_mm_movemask_ps(_mm_andnot_ps(own, _mm_and_ps(_mm_and_ps(nearer, near), inSet))));
    // Four places are written whatever passed.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(close + found),
                     _mm_add_epi32(places, _mm_load_si128(reinterpret_cast<const __m128i*>(lanes + 4 * bits))));
    found += kCount[bits];
  }
  return found;
}
#else
inline int Find(const SetMember* set, int from, int to, float depth, float ax, float ay, float toleranceSq, int face,
                int* close) {
  return Plain(set, from, to, depth, ax, ay, toleranceSq, face, close);
}
#endif

}  // namespace NavCloseMembers
