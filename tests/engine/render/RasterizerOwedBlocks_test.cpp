#include "engine/render/OwedDepthClear.h"
#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "engine/render/PlainRaster.h"

using namespace engine;

namespace {

// Large opaque flat triangles over blocks still owing their depth clear, at depths nearer than the clear, equal
// to it (a tie keeps the clear), straddling it, and beyond it; then smaller triangles over what they left. The
// memory under the owed blocks starts out nearer than everything, so a block written without its clear and
// then read, or a tie taken as a pass, shows in colour, depth or the counts.
struct OwedBlockCase {
  const char* what;
  float clear;         // the owed depth clear
  float zLow, zHigh;   // the large triangles' corner depths
  bool batch;
};

void PrintTo(const OwedBlockCase& c, std::ostream* os) { *os << c.what; }

class RasterizerOwedBlocks : public ::testing::TestWithParam<OwedBlockCase> {};

TEST_P(RasterizerOwedBlocks, MatchThePlainFillOnceSettled) {
  const OwedBlockCase c = GetParam();
  const int width = 83, height = 77;  // blocks cut by both edges
  std::mt19937 random(41);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  plain::Target expected = plain::Filled(width, height, PackPixel(Color32(9, 9, 9, 255)), 1.0e30f);
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth.size(), -1.0f);
  OwedDepthClear owed;
  owed.Resize(width, height);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), width, height, &owed);
  auto draw = [&](const std::array<RasterVertex, 3>& t, const RasterState& state) {
    raster.DrawTriangle(t[0], t[1], t[2], state);
    plain::Draw(expected, t[0], t[1], t[2], state);
  };
  auto corner = [&](float x, float y, float z) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = z;
    return v;
  };
  if (c.batch) raster.BeginBatch();
  for (int frame = 0; frame < 2; ++frame) {
    raster.Clear(Color32(20, 40, 60, 255), true, c.clear, true);
    plain::Clear(expected, Color32(20, 40, 60, 255), true, c.clear, true);
    for (int n = 0; n < 12; ++n) {
      RasterState state;
      state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1));
      state.depthWrite = n != 5;  // one that tests but does not write takes the tested path
      const float x0 = uniform(-30.0f, 40.0f), y0 = uniform(-30.0f, 40.0f);
      const float x1 = x0 + uniform(30.0f, 90.0f), y1 = y0 + uniform(30.0f, 90.0f);
      float z[4] = {uniform(c.zLow, c.zHigh), uniform(c.zLow, c.zHigh), uniform(c.zLow, c.zHigh), uniform(c.zLow, c.zHigh)};
      if (n % 3 == 2) {  // a plane of one depth: its blocks sit exactly at its bound
        z[1] = z[2] = z[3] = z[0];
      }
      draw({corner(x0, y0, z[0]), corner(x1, y0, z[1]), corner(x1, y1, z[2])}, state);
      draw({corner(x0, y0, z[0]), corner(x1, y1, z[2]), corner(x0, y1, z[3])}, state);
      // A small one over part of the same area, nearer or farther by a little.
      RasterState small = state;
      small.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1));
      const float cx = uniform(0.0f, static_cast<float>(width)), cy = uniform(0.0f, static_cast<float>(height));
      const float zs = uniform(c.zLow, c.zHigh);
      draw({corner(cx, cy, zs), corner(cx + uniform(3, 20), cy, zs), corner(cx, cy + uniform(3, 20), zs)}, small);
    }
    if (frame == 0 && c.batch) {
      raster.EndBatch();
      raster.BeginBatch();
    }
  }
  if (c.batch) raster.EndBatch();
  owed.Settle(depth.data());
  for (std::size_t i = 0; i < expected.color.size(); ++i) {
    ASSERT_EQ(color[i], expected.color[i]) << c.what << ": colour at x " << i % width << ", y " << i / width;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i]))
        << c.what << ": depth at x " << i % width << ", y " << i / width;
  }
  EXPECT_EQ(raster.fragments(), expected.fragments) << c.what;
  EXPECT_EQ(raster.coveredPixels(), expected.covered) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, RasterizerOwedBlocks,
    ::testing::Values(OwedBlockCase{"nearer than the clear", 100.0f, 2.0f, 60.0f, false},
                      OwedBlockCase{"nearer than the clear, batched", 100.0f, 2.0f, 60.0f, true},
                      OwedBlockCase{"at the clear", 7.5f, 7.5f, 7.5f, true},
                      OwedBlockCase{"straddling the clear", 7.5f, 7.4999f, 7.5001f, false},
                      OwedBlockCase{"straddling the clear, batched", 7.5f, 7.0f, 8.0f, true},
                      OwedBlockCase{"beyond the clear", 7.5f, 7.5001f, 9.0f, true}));

}  // namespace
