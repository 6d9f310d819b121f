#include "engine/render/FlatBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/PixelFormat.h"

using namespace engine;

namespace {

// The blend written plainly, one channel at a time.
std::uint32_t PlainOver(std::uint32_t source, std::uint32_t target) {
  const Color32 src = UnpackPixel(source), dst = UnpackPixel(target);
  const int sa = src.a, ia = 255 - sa;
  auto mix = [&](int p, int q) {
    const int m = p * sa + q * ia + 128;
    return static_cast<std::uint8_t>((m + (m >> 8)) >> 8);
  };
  return PackPixel(Color32(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
                           static_cast<std::uint8_t>(std::min(255, sa + (dst.a * ia + 127) / 255))));
}

// Every source alpha over every target byte, with the source channels at their ends and in between, so a carry
// from one channel into its neighbour or an off-by-one in the rounding shows.
TEST(FlatBlend, MatchesTheChannelByChannelBlendEverywhere) {
  const std::uint8_t sources[][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {0, 255, 0}, {1, 128, 254}, {200, 17, 99}};
  int failures = 0;
  for (const auto& c : sources)
    for (int sa = 0; sa < 256 && failures < 5; ++sa) {
      const std::uint32_t source = PackPixel(Color32(c[0], c[1], c[2], static_cast<std::uint8_t>(sa)));
      const FlatBlend over(source);
      for (int d = 0; d < 256; ++d) {
        // The target's bytes differ per channel, so each channel is checked against its own value.
        const std::uint32_t target = PackPixel(Color32(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(255 - d),
                                                       static_cast<std::uint8_t>(d * 7), static_cast<std::uint8_t>(d)));
        if (over.Over(target) != PlainOver(source, target)) {
          ADD_FAILURE() << "source " << std::hex << source << " over " << target;
          ++failures;
        }
      }
    }
}

}  // namespace
