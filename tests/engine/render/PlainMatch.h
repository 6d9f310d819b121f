#pragma once

// A rasterised target against the plain rule's, bit for bit: colour, depth by its bits (so -0 and NaN count)
// and the fragment and covered counts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/PlainRaster.h"

namespace plain {

inline void ExpectSameAs(const Target& expected, const std::vector<std::uint32_t>& color,
                         const std::vector<float>& depth, const engine::Rasterizer& raster) {
  EXPECT_EQ(color, expected.color);
  for (std::size_t i = 0; i < depth.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i])) << i;
  EXPECT_EQ(raster.fragments(), expected.fragments);
  EXPECT_EQ(raster.coveredPixels(), expected.covered);
}

}  // namespace plain
