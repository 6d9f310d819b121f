// The per-triangle set-up: subpixel rounding, the edge walks' divisions and their order, the flat pixel words
// kept for reuse, triangles set up in the batch's own storage and states that change only in colour. Each is
// checked against the plain rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/EdgeWalk.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/PlainMatch.h"
#include "engine/render/PlainRaster.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SubpixelRound.h"

using namespace engine;

namespace {

TEST(SubpixelRound, MatchesLibraryRounding) {
  const float ties = 1.0f / 512.0f;  // half a subpixel
  const std::vector<float> table = {0.0f,           -0.0f,          ties,           -ties,
                                    3.0f * ties,    -3.0f * ties,   5.0f * ties,    -5.0f * ties,
                                    1e-30f,         -1e-30f,        0.4999f / 256,  std::nextafter(ties, 1.0f),
                                    4194303.75f,    -4194303.75f,   4194303.999f,   1234.567f,
                                    -0.001953125f,  -1234.5f / 256, 0.49999997f,    -0.49999997f};
  for (float v : table) EXPECT_EQ(RoundScaled(v, 256.0), std::llround(static_cast<double>(v) * 256.0)) << v;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> wide(-4194304.0f, 4194304.0f), narrow(-4.0f, 4.0f);
  for (int i = 0; i < 200000; ++i) {
    const float v = i % 2 ? wide(random) : narrow(random);
    ASSERT_EQ(RoundScaled(v, 256.0), std::llround(static_cast<double>(v) * 256.0)) << v;
  }
}

TEST(FloorDivPositive, MatchesIntegerFloorDivision) {
  constexpr std::int64_t BIG = std::int64_t{1} << 53;
  const std::vector<std::pair<std::int64_t, std::int64_t>> table = {
      {0, 1},          {7, 7},           {-7, 7},          {6, 7},         {-6, 7},        {-8, 7},
      {BIG - 1, 3},    {-(BIG - 1), 3},  {BIG, 3},         {-BIG, 3},      {BIG + 1, 7},   {-(BIG + 1), 7},
      {BIG - 1, BIG - 2}, {-(BIG - 1), BIG - 1}, {std::numeric_limits<std::int64_t>::max() / 2, 1 << 20},
      {std::numeric_limits<std::int64_t>::min() / 2, 3}, {(BIG - 1) / 3 * 3, (BIG - 1) / 3},
      {-((BIG - 1) / 3 * 3), (BIG - 1) / 3}};
  auto check = [](std::int64_t a, std::int64_t b) {
    std::int64_t r = -1;
    const std::int64_t q = FloorDivPositive(a, b, r);
    EXPECT_EQ(q, FloorDiv(a, b)) << a << " / " << b;
    EXPECT_EQ(r, a - FloorDiv(a, b) * b) << a << " / " << b;
  };
  for (const auto& [a, b] : table) check(a, b);
  // Quotients that sit just below and above whole numbers, where a rounded double quotient goes wrong.
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const int bits = 1 + i % 50, quotientBits = std::min(20, 60 - bits);  // some past a double's mantissa
    const std::int64_t b = 1 + static_cast<std::int64_t>(random() % (std::uint64_t{1} << bits));
    const std::int64_t q = static_cast<std::int64_t>(random() % (std::uint64_t{1} << quotientBits)) -
                           (std::int64_t{1} << (quotientBits - 1));
    const std::int64_t a = q * b + static_cast<std::int64_t>(random() % 3) - 1;
    check(a, b);
  }
}

// Row after row, a walk's bound and remainder are the edge function's own floor division at that row, through
// carries that land the remainder exactly on the divisor, negative values and steps, and values past 2^53.
TEST(EdgeWalk, EachRowMatchesTheDividedEdgeFunction) {
  constexpr std::int64_t BIG = std::int64_t{1} << 53;
  struct Edge {
    std::int64_t e, stepX, stepY;
  };
  const std::vector<Edge> table = {
      {0, 256, 128},       {-1, 256, 128},      {255, -256, 1},     {-700, 768, -257},  {5, 3, 1},
      {2, 3, 1},           {-9, -7, -7},        {1000, 1, -1},      {BIG - 5, 3 * 256, 256 * 7 + 1},
      {-(BIG + 77), -512, 999}, {1, 1 << 30, (1 << 30) - 1}, {123456789, -1000, 333}};
  for (const Edge& edge : table) {
    EdgeWalk walk(edge.e, edge.stepX, edge.stepY);
    const std::int64_t t = edge.stepX > 0 ? edge.stepX : -edge.stepX;
    for (int row = 0; row < 60; ++row, walk.NextRow()) {
      const std::int64_t value = edge.e + row * edge.stepY;
      ASSERT_EQ(walk.q, FloorDiv(value, t)) << edge.e << " row " << row;
      ASSERT_EQ(walk.Remainder(), value - FloorDiv(value, t) * t) << edge.e << " row " << row;
    }
  }
}

// Triangles whose edges meet pixel centres, lie along rows and columns, share edges and reach past the target,
// drawn with their corners in all six orders: every order must cover exactly the plain rule's pixels.
TEST(RasterizerEdgeOrder, EveryCornerOrderCoversThePlainPixels) {
  constexpr int W = 37, H = 45;
  struct Corner {
    float x, y;
  };
  const std::vector<std::array<Corner, 3>> shapes = {
      {{{2.5f, 2.5f}, {20.5f, 2.5f}, {2.5f, 30.5f}}},    // on centres, a row and a column edge
      {{{20.5f, 2.5f}, {20.5f, 30.5f}, {2.5f, 30.5f}}},  // its other half: shares the long edge
      {{{-10.0f, -7.0f}, {50.0f, 3.0f}, {10.0f, 60.0f}}},  // past every side of the target
      {{{5.0f, 40.0f}, {33.0f, 44.5f}, {36.5f, 10.0f}}},   // right and top clip edges
      {{{1.5f, 1.5f}, {35.5f, 43.5f}, {1.5f, 43.5f}}},     // a diagonal through centres
      {{{1.5f, 1.5f}, {35.5f, 43.5f}, {35.5f, 1.5f}}},     // and its partner
      {{{10.0f, 10.0f}, {10.2f, 35.0f}, {10.4f, 10.0f}}},  // a sliver a pixel wide
      {{{3.0f, 20.5f}, {30.0f, 20.5f}, {16.5f, 21.5f}}},   // one row high, on its centre
      {{{5.0f, 10.5f}, {25.0f, 10.5f}, {15.0f, 10.2f}}},   // under a top edge on centres: covers nothing
      {{{4.0f, 44.5f}, {30.0f, 44.5f}, {17.0f, 33.0f}}},   // top edge on the target's last row of centres
      {{{6.0f, 45.5f}, {28.0f, 45.5f}, {17.0f, 35.0f}}},   // and on the row past it
      {{{2.0f, 12.5f}, {34.0f, 12.5f}, {18.0f, 5.5f}}},    // a top edge on centres, apex on a centre
  };
  const std::array<std::array<int, 3>, 6> orders = {
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (bool batch : {false, true})
    for (const auto& order : orders) {
      plain::Target expected = plain::Filled(W, H, 0u, 1.0e30f);
      std::vector<std::uint32_t> color(expected.color);
      std::vector<float> depth(expected.depth);
      Rasterizer raster;
      raster.SetTarget(color.data(), depth.data(), W, H);
      if (batch) raster.BeginBatch();
      for (std::size_t n = 0; n < shapes.size(); ++n) {
        std::array<RasterVertex, 3> v;
        for (int k = 0; k < 3; ++k) {
          const Corner& c = shapes[n][static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
          v[static_cast<std::size_t>(k)].x = c.x;
          v[static_cast<std::size_t>(k)].y = c.y;
          v[static_cast<std::size_t>(k)].z = 5.0f - static_cast<float>(n) * 0.25f;
        }
        RasterState state;
        state.color = Color(static_cast<float>(n + 1) / 10.0f, 0.5f, 0.25f);
        state.blend = n % 3 == 2;  // blending shows a pixel covered twice
        state.depthWrite = !state.blend;
        raster.DrawTriangle(v[0], v[1], v[2], state);
        plain::Draw(expected, v[0], v[1], v[2], state);
      }
      if (batch) raster.EndBatch();
      SCOPED_TRACE(::testing::Message() << "order " << order[0] << order[1] << order[2] << (batch ? " batched" : ""));
      plain::ExpectSameAs(expected, color, depth, raster);
    }
}

// More colours in turn than the rasteriser keeps pixel words for, the same colour opaque and blended, and
// triangles off the target between them while batching: every flat pixel is still the plain one.
TEST(RasterizerFlatColors, ManyColoursInTurnMatchThePlainFill) {
  constexpr int W = 64, H = 40;
  plain::Target expected = plain::Filled(W, H, PackPixel(Color32(9, 9, 9, 255)), 1.0e30f);
  for (bool batch : {false, true}) {
    plain::Target want = expected;
    std::vector<std::uint32_t> color(want.color);
    std::vector<float> depth(want.depth);
    Rasterizer raster;
    raster.SetTarget(color.data(), depth.data(), W, H);
    if (batch) raster.BeginBatch();
    for (int n = 0; n < 60; ++n) {
      const float x = static_cast<float>((n * 7) % W), y = static_cast<float>((n * 5) % H);
      RasterVertex a, b, c;
      a.x = x, a.y = y, b.x = x + 12.0f, b.y = y + 1.0f, c.x = x + 3.0f, c.y = y + 9.0f;
      a.z = b.z = c.z = 8.0f - static_cast<float>(n) * 0.1f;
      RasterState state;
      const int shade = n % 11;  // eleven colours in turn
      state.color = Color(static_cast<float>(shade) / 10.0f, 0.3f, 1.0f - static_cast<float>(shade) / 10.0f, 0.4f);
      state.blend = (n / 11) % 2 == 1;
      state.depthWrite = !state.blend;
      raster.DrawTriangle(a, b, c, state);
      plain::Draw(want, a, b, c, state);
      RasterVertex off = a;  // wholly outside: dropped, and nothing of it kept
      off.x = -50.0f;
      RasterVertex off2 = off, off3 = off;
      off2.x = -40.0f, off3.y = off.y + 5.0f;
      raster.DrawTriangle(off, off2, off3, state);
      plain::Draw(want, off, off2, off3, state);
    }
    if (batch) raster.EndBatch();
    SCOPED_TRACE(batch ? "batched" : "one by one");
    EXPECT_EQ(color, want.color);
    EXPECT_EQ(raster.fragments(), want.fragments);
  }
}

// Draws of several triangles whose state changes only in colour after the first, as the frame renderer hands
// them over: each draw's state still reaches its triangles when its first triangle is dropped off the target,
// when a clear flushes the batch part way, and when a draw between them is drawn at once.
TEST(RasterizerStateChange, ColourOnlyDrawsMatchThePlainFill) {
  constexpr int W = 70, H = 75;
  std::vector<std::uint8_t> texels(4 * 3 * 2);
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (bool batch : {false, true}) {
    plain::Target expected = plain::Filled(W, H, PackPixel(Color32(5, 6, 7, 255)), 1.0e30f);
    std::vector<std::uint32_t> color(expected.color);
    std::vector<float> depth(expected.depth);
    Rasterizer raster;
    raster.SetTarget(color.data(), depth.data(), W, H);
    if (batch) raster.BeginBatch();
    std::mt19937 random(9);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int draw = 0; draw < 40; ++draw) {
      RasterState state;
      state.blend = draw % 3 == 1;
      state.depthWrite = !state.blend;
      if (draw % 4 == 2) {
        state.texture.pixels = texels.data();
        state.texture.width = 3;
        state.texture.height = 2;
      }
      if (draw % 9 == 4) {  // reads the target: drawn at once, between batched draws
        state.texture.pixels = reinterpret_cast<const std::uint8_t*>(color.data());
        state.texture.width = W;
        state.texture.height = H;
      }
      if (draw % 7 == 6) {
        raster.Clear(Color32(0, 0, 0, 255), false, 9.0f, true);
        plain::Clear(expected, Color32(0, 0, 0, 255), false, 9.0f, true);
      }
      for (int n = 0; n < 6; ++n) {
        const bool dropped = n == 0 && draw % 5 == 3;  // wholly off the target
        RasterVertex v[3];
        const float cx = dropped ? -40.0f : uniform(0.0f, W), cy = uniform(0.0f, H);
        for (RasterVertex& p : v) {
          p.x = cx + uniform(-12.0f, 12.0f), p.y = cy + uniform(-12.0f, 12.0f), p.z = uniform(1.0f, 12.0f);
          p.u = uniform(0.0f, 1.0f), p.v = uniform(0.0f, 1.0f);
        }
        state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1.0f));
        raster.DrawTriangle(v[0], v[1], v[2], state,
                            n == 0 ? Rasterizer::StateChange::ANY : Rasterizer::StateChange::COLOR_ONLY);
        RasterState plainState = state;
        if (draw % 9 == 4) plainState.texture.pixels = reinterpret_cast<const std::uint8_t*>(expected.color.data());
        plain::Draw(expected, v[0], v[1], v[2], plainState);
      }
    }
    if (batch) raster.EndBatch();
    SCOPED_TRACE(batch ? "batched" : "one by one");
    EXPECT_EQ(color, expected.color);
    for (std::size_t i = 0; i < depth.size(); ++i)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i])) << i;
    EXPECT_EQ(raster.fragments(), expected.fragments);
  }
}

// A colour-only change vouches for the state, not the target: after a new target is set, a draw that reads it
// is still drawn at once, so the second of two such triangles samples what the first wrote into every band.
TEST(RasterizerStateChange, ANewTargetIsAskedWhetherADrawReadsIt) {
  constexpr int W = 40, H = 75;  // three bands
  std::vector<std::uint32_t> other(static_cast<std::size_t>(W * H), PackPixel(Color32(1, 2, 3, 255)));
  std::vector<float> otherDepth(other.size(), 1.0e30f);
  plain::Target expected = plain::Filled(W, H, 0u, 1.0e30f);
  for (std::size_t i = 0; i < expected.color.size(); ++i)
    expected.color[i] = PackPixel(Color32(static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 3), 90, 255));
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth);
  auto reading = [&](const std::vector<std::uint32_t>& pixels) {
    RasterState state;
    state.texture.pixels = reinterpret_cast<const std::uint8_t*>(pixels.data());
    state.texture.width = W;
    state.texture.height = H;
    return state;
  };
  // Over the whole target; the second is upside down in v, so its bottom band reads the top band.
  auto corner = [](float x, float y, float z, float u, float v) {
    RasterVertex p;
    p.x = x, p.y = y, p.z = z, p.u = u, p.v = v;
    return p;
  };
  const float u1 = 3.0f, v1 = 3.0f;  // the corners lie three targets out: u and v are 1 at the far edges
  const RasterVertex first[3] = {corner(-0.3f, -0.3f, 5.0f, 0.0f, 0.0f), corner(3.0f * W, -0.3f, 5.0f, u1, 0.0f),
                                 corner(-0.3f, 3.0f * H, 5.0f, 0.0f, v1)};
  const RasterVertex second[3] = {corner(-0.3f, -0.3f, 4.0f, 0.1f, 1.0f), corner(3.0f * W, -0.3f, 4.0f, u1, 1.0f),
                                  corner(-0.3f, 3.0f * H, 4.0f, 0.1f, 1.0f - v1)};
  Rasterizer raster;
  raster.SetTarget(other.data(), otherDepth.data(), W, H);
  raster.BeginBatch();
  RasterState state = reading(color);
  raster.DrawTriangle(first[0], first[1], first[2], state);  // reads another target: kept in the batch
  raster.SetTarget(color.data(), depth.data(), W, H);
  for (const RasterVertex* v : {first, second}) {
    state.color = v == first ? Color(1.0f, 0.5f, 0.25f) : Color(0.5f, 1.0f, 1.0f);
    raster.DrawTriangle(v[0], v[1], v[2], state, Rasterizer::StateChange::COLOR_ONLY);
    RasterState plainState = reading(expected.color);
    plainState.color = state.color;
    plain::Draw(expected, v[0], v[1], v[2], plainState);
  }
  raster.EndBatch();
  EXPECT_EQ(color, expected.color);
  for (std::size_t i = 0; i < depth.size(); ++i)
    ASSERT_EQ(std::bit_cast<std::uint32_t>(depth[i]), std::bit_cast<std::uint32_t>(expected.depth[i])) << i;
}

}  // namespace
