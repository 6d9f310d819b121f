#include "engine/render/FlatBlend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/render/PixelFormat.h"

using namespace engine;

namespace {

#if defined(__SSE2__)
// Four pixels a step must give the one-pixel blend's bits: every source alpha over every target byte in each
// channel, with the source channels at their ends and in between, four different targets to a step.
TEST(FlatBlendWide, MatchesTheOnePixelBlendEverywhere) {
  const std::uint8_t sources[][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {0, 255, 0}, {1, 128, 254}, {200, 17, 99}};
  int failures = 0;
  for (const auto& c : sources)
    for (int sa = 0; sa < 256 && failures < 5; ++sa) {
      const std::uint32_t source = PackPixel(Color32(c[0], c[1], c[2], static_cast<std::uint8_t>(sa)));
      const FlatBlend one(source);
      const FlatBlendWide wide(source);
      for (int d = 0; d < 256; d += 4) {
        std::array<std::uint32_t, 4> targets, blended;
        for (int k = 0; k < 4; ++k) {
          const int e = d + k;
          targets[static_cast<std::size_t>(k)] =
              PackPixel(Color32(static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(255 - e),
                                static_cast<std::uint8_t>(e * 7), static_cast<std::uint8_t>((e * 13) ^ k)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended.data()),
                         wide.Over(_mm_loadu_si128(reinterpret_cast<const __m128i*>(targets.data()))));
        for (std::size_t k = 0; k < 4; ++k)
          if (blended[k] != one.Over(targets[k])) {
            ADD_FAILURE() << "source " << std::hex << source << " over " << targets[k] << " lane " << k;
            ++failures;
          }
      }
    }
}
#endif

}  // namespace
