// A row's span comes from one start edge and one end edge; on the side with two edges the upper one takes over
// at the middle corner's row. Triangles whose middle corner lies on, just off and between rows of centres, above
// and below the target, on a band's edge and nearly in line with its neighbours are drawn in every corner order,
// flat, shaded and without depth, at once and batched, and compared bit for bit with the plain rule.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/PixelFormat.h"
#include "engine/render/PlainMatch.h"
#include "engine/render/PlainRaster.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

struct Corner {
  float x, y;
};
using Shape = std::array<Corner, 3>;

// How the shapes are drawn: the flat fill walks rows a block at a time, the shaded one row by row, and a target
// without depth takes the row-by-row loop as well.
struct Mode {
  const char* name;
  bool batch, varying, depth;
};

void ExpectPlainSpans(const std::vector<Shape>& shapes, int width, int height, const Mode& mode) {
  static constexpr std::array<std::array<int, 3>, 6> ORDERS = {
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const auto& order : ORDERS) {
    plain::Target expected = plain::Filled(width, height, 0u, 1.0e30f);
    if (!mode.depth) expected.depth.clear();
    std::vector<std::uint32_t> color(expected.color);
    std::vector<float> depth(expected.depth);
    Rasterizer raster;
    raster.SetTarget(color.data(), mode.depth ? depth.data() : nullptr, width, height);
    if (mode.batch) raster.BeginBatch();
    for (std::size_t n = 0; n < shapes.size(); ++n) {
      std::array<RasterVertex, 3> v;
      for (std::size_t k = 0; k < 3; ++k) {
        const Corner& c = shapes[n][static_cast<std::size_t>(order[k])];
        v[k].x = c.x;
        v[k].y = c.y;
        v[k].z = 9.0f - static_cast<float>(n % 40) * 0.2f + static_cast<float>(k) * 0.05f;
        v[k].r = static_cast<float>(k) * 0.4f;
        v[k].g = 0.3f;
      }
      RasterState state;
      state.color = Color(static_cast<float>(n % 9 + 1) / 10.0f, 0.5f, 0.25f, 0.6f);
      state.varyingColor = mode.varying;
      state.blend = n % 4 == 3;  // blending shows a pixel covered twice, or a row that lost a pixel
      raster.DrawTriangle(v[0], v[1], v[2], state);
      plain::Draw(expected, v[0], v[1], v[2], state);
    }
    if (mode.batch) raster.EndBatch();
    SCOPED_TRACE(::testing::Message() << mode.name << ", order " << order[0] << order[1] << order[2]);
    plain::ExpectSameAs(expected, color, depth, raster);
  }
}

constexpr Mode MODES[] = {
    {"flat", false, false, true},          {"flat batched", true, false, true},
    {"shaded", false, true, true},         {"shaded batched", true, true, true},
    {"without depth", false, false, false}, {"without depth batched", true, false, false},
};

constexpr float SUB = 1.0f / 256.0f;  // one subpixel

TEST(RasterizerSpans, MiddleCornersMatchThePlainRule) {
  constexpr int W = 61, H = 83;  // more than two bands of rows when batched
  const std::vector<Shape> shapes = {
      {{{10.0f, 3.0f}, {40.0f, 20.5f}, {20.0f, 60.0f}}},           // right side's corner on a row of centres
      {{{40.0f, 3.0f}, {10.0f, 20.5f}, {30.0f, 60.0f}}},           // left side's
      {{{10.0f, 3.0f}, {40.0f, 20.5f + SUB}, {20.0f, 60.0f}}},     // a subpixel above the centres
      {{{40.0f, 3.0f}, {10.0f, 20.5f - SUB}, {30.0f, 60.0f}}},     // and below
      {{{5.5f, 5.5f}, {30.5f, 17.5f}, {12.5f, 40.5f}}},            // every corner on a centre
      {{{50.5f, 5.5f}, {25.5f, 17.5f}, {48.5f, 40.5f}}},
      {{{10.0f, 20.0f}, {40.0f, 31.5f}, {20.0f, 50.0f}}},          // the corner on a band's last row
      {{{40.0f, 20.0f}, {10.0f, 32.5f}, {30.0f, 50.0f}}},          // and its first
      {{{10.0f, -30.0f}, {45.0f, -5.0f}, {25.0f, 40.0f}}},         // the corner below the target
      {{{10.0f, 50.0f}, {45.0f, 95.0f}, {25.0f, 120.0f}}},         // above it
      {{{-20.0f, 10.0f}, {70.0f, 30.5f}, {-5.0f, 70.0f}}},         // wider than the target both ways
      {{{2.0f, 2.0f}, {32.0f, 62.0f}, {17.0f + 0.02f, 32.0f}}},    // nearly in line: a sliver
      {{{2.0f, 2.0f}, {32.0f, 62.0f}, {17.0f - 0.02f, 32.0f}}},
      {{{3.5f, 60.5f}, {33.5f, 0.5f}, {18.5f + SUB, 30.5f}}},      // nearly in line through centres
      {{{20.0f, 10.5f}, {20.0f + SUB, 70.5f}, {21.0f, 40.5f}}},    // a subpixel wide at one end
      {{{10.0f, 40.5f}, {50.0f, 40.5f}, {30.0f, 70.0f}}},          // a row edge: no middle corner
      {{{10.0f, 40.5f}, {50.0f, 40.5f}, {30.0f, 10.0f}}},
      {{{12.0f, 12.0f}, {12.7f, 12.5f}, {12.2f, 13.3f}}},          // under a pixel
      {{{30.0f, 44.5f}, {31.0f, 45.5f}, {29.5f, 46.5f}}},          // three rows, the middle one through its corner
  };
  for (const Mode& mode : MODES) ExpectPlainSpans(shapes, W, H, mode);
}

// Generated triangles, corners on centres, on half-pixel lines, on subpixels or anywhere, many reaching past
// the target: ties at middle corners are common.
TEST(RasterizerSpans, GeneratedTrianglesMatchThePlainRule) {
  constexpr int W = 70, H = 101;
  std::mt19937 random(15);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<Shape> shapes;
  for (int n = 0; n < 160; ++n) {
    const float cx = uniform(-10.0f, W + 10.0f), cy = uniform(-10.0f, H + 10.0f);
    const float reach = n % 4 == 0 ? uniform(30.0f, 90.0f) : uniform(1.0f, 25.0f);
    Shape shape;
    for (Corner& c : shape) {
      c = {cx + uniform(-reach, reach), cy + uniform(-reach, reach)};
      switch (n % 4) {
        case 0: c = {std::floor(c.x) + 0.5f, std::floor(c.y) + 0.5f}; break;  // on centres
        case 1: c = {std::round(c.x * 2.0f) / 2.0f, std::round(c.y * 2.0f) / 2.0f}; break;
        case 2: c = {std::round(c.x / SUB) * SUB, std::round(c.y / SUB) * SUB}; break;
        default: break;
      }
    }
    shapes.push_back(shape);
  }
  for (const Mode& mode : MODES) ExpectPlainSpans(shapes, W, H, mode);
}

}  // namespace
