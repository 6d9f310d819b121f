#pragma once

// A rasterised target against the plain rule's, bit for bit: colour, depth by its bits (so -0 and NaN count)
// and the fragment and covered counts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/render/OwedDepthClear.h"
#include "engine/render/PixelFormat.h"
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

// The rasteriser drawing into copies of a plain target while the plain rule draws into the target itself,
// with depth clears owed or not and draws batched or not. The rasteriser points into the copies, so it is not
// copied.
struct Beside {
  Beside(Target& target, bool owedDepth, bool batch)
      : expected(target), color(target.color), depth(target.depth), batched(batch) {
    owed.Resize(target.width, target.height);
    raster.SetTarget(color.data(), depth.data(), target.width, target.height, owedDepth ? &owed : nullptr);
    if (batch) raster.BeginBatch();
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;

  void Clear(engine::Color32 to, bool clearColor, float toDepth, bool clearDepth) {
    raster.Clear(to, clearColor, toDepth, clearDepth);
    plain::Clear(expected, to, clearColor, toDepth, clearDepth);
  }
  void Draw(const engine::RasterVertex& a, const engine::RasterVertex& b, const engine::RasterVertex& c,
            const engine::RasterState& state) {
    raster.DrawTriangle(a, b, c, state);
    plain::Draw(expected, a, b, c, state);
  }
  // Ends the batch and writes out what is owed, then compares.
  void ExpectSame() {
    if (batched) raster.EndBatch();
    owed.Settle(depth.data());
    ExpectSameAs(expected, color, depth, raster);
  }

  Target& expected;
  std::vector<std::uint32_t> color;
  std::vector<float> depth;
  engine::OwedDepthClear owed;
  engine::Rasterizer raster;
  bool batched;
};

}  // namespace plain
