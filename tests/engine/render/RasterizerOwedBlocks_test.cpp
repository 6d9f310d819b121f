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

// Colour, depth and the counts, bit for bit.
void ExpectMatches(const plain::Target& expected, const std::vector<std::uint32_t>& color, const std::vector<float>& depth,
                   const Rasterizer& raster, const char* what) {
  const int width = expected.width;
  for (std::size_t i = 0; i < expected.color.size(); ++i) {
    ASSERT_EQ(color[i], expected.color[i]) << what << ": colour at x " << i % width << ", y " << i / width;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i]))
        << what << ": depth at x " << i % width << ", y " << i / width;
  }
  EXPECT_EQ(raster.fragments(), expected.fragments) << what;
  EXPECT_EQ(raster.coveredPixels(), expected.covered) << what;
}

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
  ExpectMatches(expected, color, depth, raster, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, RasterizerOwedBlocks,
    ::testing::Values(OwedBlockCase{"nearer than the clear", 100.0f, 2.0f, 60.0f, false},
                      OwedBlockCase{"nearer than the clear, batched", 100.0f, 2.0f, 60.0f, true},
                      OwedBlockCase{"at the clear", 7.5f, 7.5f, 7.5f, true},
                      OwedBlockCase{"straddling the clear", 7.5f, 7.4999f, 7.5001f, false},
                      OwedBlockCase{"straddling the clear, batched", 7.5f, 7.0f, 8.0f, true},
                      OwedBlockCase{"beyond the clear", 7.5f, 7.5001f, 9.0f, true}));

// A row of blocks alternately hidden (behind near squares that fill them exactly) and owing their clear, then
// large triangles whose slanted edges start and end their rows in every kind of block: hidden, written whole
// untested, and tested where the edges cut them. Each row must take its own blocks' kinds.
struct SlantCase {
  const char* what;
  float lean;          // columns the slanted edges move per row
  float zNear, zFar;   // the large triangles' depths, left to right
  bool batch;
};

void PrintTo(const SlantCase& c, std::ostream* os) { *os << c.what; }

class RasterizerBlockRuns : public ::testing::TestWithParam<SlantCase> {};

TEST_P(RasterizerBlockRuns, EachRowTakesItsOwnBlocksKinds) {
  const SlantCase c = GetParam();
  const int width = 100, height = 64;
  plain::Target expected = plain::Filled(width, height, PackPixel(Color32(9, 9, 9, 255)), 1.0e30f);
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth.size(), -1.0f);  // stale: nearer than everything
  OwedDepthClear owed;
  owed.Resize(width, height);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), width, height, &owed);
  auto corner = [](float x, float y, float z) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = z;
    return v;
  };
  auto draw = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& d, const RasterState& state) {
    raster.DrawTriangle(a, b, d, state);
    plain::Draw(expected, a, b, d, state);
  };
  if (c.batch) raster.BeginBatch();
  raster.Clear(Color32(20, 40, 60, 255), true, 100.0f, true);
  plain::Clear(expected, Color32(20, 40, 60, 255), true, 100.0f, true);
  RasterState wall;
  wall.color = Color(0.9f, 0.2f, 0.1f);
  for (int by = 0; by < height / 8; ++by)
    for (int bx = (by % 2) * 2; bx * 8 < width; bx += 4) {  // every other pair of blocks, shifted row by row
      const float x0 = static_cast<float>(bx * 8), y0 = static_cast<float>(by * 8), x1 = x0 + 8.0f, y1 = y0 + 8.0f;
      draw(corner(x0, y0, 1.0f), corner(x1, y0, 1.0f), corner(x1, y1, 1.0f), wall);
      draw(corner(x0, y0, 1.0f), corner(x1, y1, 1.0f), corner(x0, y1, 1.0f), wall);
    }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float shift = c.lean * h;
  RasterState big;
  big.color = Color(0.2f, 0.7f, 0.4f);
  // A slanted band across the target, then the rest of it, at depths from zNear on the left to zFar on the right.
  auto z = [&](float x) { return c.zNear + (c.zFar - c.zNear) * x / w; };
  const float a0 = 3.3f, a1 = w - 12.6f;
  draw(corner(a0, 0.0f, z(a0)), corner(a1, 0.0f, z(a1)), corner(a1 + shift, h, z(a1 + shift)), big);
  draw(corner(a0, 0.0f, z(a0)), corner(a1 + shift, h, z(a1 + shift)), corner(a0 + shift, h, z(a0 + shift)), big);
  big.color = Color(0.1f, 0.3f, 0.8f);
  draw(corner(-5.0f, -2.0f, z(0.0f) * 0.5f), corner(w + 5.0f, -2.0f, z(w) * 0.5f), corner(w * 0.5f, h + 3.0f, z(w * 0.5f) * 0.5f), big);
  if (c.batch) raster.EndBatch();
  owed.Settle(depth.data());
  ExpectMatches(expected, color, depth, raster, c.what);
}

INSTANTIATE_TEST_SUITE_P(Slants, RasterizerBlockRuns,
                         ::testing::Values(SlantCase{"leaning right, level", 0.37f, 40.0f, 40.0f, false},
                                           SlantCase{"leaning right, level, batched", 0.37f, 40.0f, 40.0f, true},
                                           SlantCase{"leaning left, sloped", -0.61f, 20.0f, 70.0f, false},
                                           SlantCase{"leaning left, sloped back, batched", -0.61f, 70.0f, 20.0f, true},
                                           SlantCase{"steep", 2.3f, 30.0f, 55.0f, true}));

}  // namespace
