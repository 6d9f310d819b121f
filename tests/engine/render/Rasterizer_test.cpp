#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/OwedDepthClear.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/PlainRaster.h"

using namespace engine;

namespace {

// Generated triangles of every size and state over a target of a few bands, with the ties and overlaps depth
// has to settle: repeated triangles in other states, near walls drawn first, corners past the clip range.
struct RasterKit {
  int width = 0, height = 0;
  std::vector<std::uint8_t> texels[4];  // main, second, two glow masks
  std::vector<std::array<RasterVertex, 3>> triangles;
  std::vector<RasterState> states;

  RasterKit(int width, int height, unsigned seed, int count) : width(width), height(height) {
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    const int sizes[4][2] = {{5, 3}, {4, 4}, {7, 2}, {3, 5}};
    for (int i = 0; i < 4; ++i) {
      texels[i].resize(static_cast<std::size_t>(4 * sizes[i][0] * sizes[i][1]));
      for (std::uint8_t& t : texels[i]) t = static_cast<std::uint8_t>(random() % 256);
      for (std::size_t p = 3; p < texels[i].size(); p += 4)
        if (p % 3 == 0) texels[i][p] = 0;  // some clear texels, which blending leaves alone
    }
    auto texture = [&](int i) {
      RasterTexture t;
      t.pixels = texels[i].data();
      t.width = sizes[i][0];
      t.height = sizes[i][1];
      t.repeat = chance(0.5f);
      return t;
    };
    auto mapped = [&](int i) {
      RasterMappedTexture m;
      m.texture = texture(i);
      m.scaleU = uniform(0.5f, 2.0f), m.scaleV = uniform(0.5f, 2.0f);
      m.offsetU = uniform(-0.5f, 0.5f), m.offsetV = uniform(-0.5f, 0.5f);
      return m;
    };
    auto vertex = [&](float cx, float cy, float reach) {
      RasterVertex v;
      v.x = cx + uniform(-reach, reach);
      v.y = cy + uniform(-reach, reach);
      v.z = uniform(0.5f, 10.0f);
      v.r = uniform(0, 1), v.g = uniform(0, 1), v.b = uniform(0, 1), v.a = uniform(0, 1);
      v.u = uniform(-1, 2), v.v = uniform(-1, 2), v.s = uniform(-1, 2), v.t = uniform(-1, 2);
      v.fog = uniform(-0.5f, 1.5f);
      return v;
    };
    for (int n = 0; n < count; ++n) {
      RasterState state;
      const int flags = n % 64;  // every combination of the six state switches, in turn
      state.blend = (flags & 1) != 0;
      state.depthWrite = !state.blend || chance(0.2f);
      if (!state.blend && chance(0.1f)) state.depthWrite = false;
      if (flags & 2) state.texture = texture(0);
      state.varyingColor = (flags & 4) != 0;
      if (flags & 8) {
        state.lerpTexture = mapped(1);
        state.lerpValue = uniform(0.05f, 0.95f);
      }
      if (flags & 16) {
        state.glowOn = true;
        state.glow = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 0.0f);
        if (chance(0.7f)) state.glowMask = mapped(2);
        if (chance(0.5f)) state.glowMaskLerp = mapped(3);
        state.glowMaskLerpValue = uniform(0, 1);
      }
      if (flags & 32) {
        state.fogOn = true;
        state.fogColor = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1));
      }
      state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1));
      state.nearZ = chance(0.3f) ? 1.0f : 0.0f;
      state.farZ = chance(0.3f) ? 9.0f : 1.0e30f;

      std::array<RasterVertex, 3> t;
      const float kind = uniform(0.0f, 1.0f);
      if (kind < 0.2f && !triangles.empty()) {
        t = triangles.back();  // the same surface again: every pixel a depth tie
      } else if (kind < 0.3f) {
        // A near wall across the target, so later triangles behind it are hidden block by block.
        const float z = uniform(0.6f, 2.0f);
        t = {vertex(-5.0f, -5.0f, 2.0f), vertex(static_cast<float>(width) * 2.0f, -3.0f, 2.0f),
             vertex(-3.0f, static_cast<float>(height) * 2.0f, 2.0f)};
        for (RasterVertex& v : t) v.z = z + uniform(0.0f, 0.3f);
      } else {
        const float reach = kind < 0.5f ? uniform(0.3f, 4.0f) : (kind < 0.85f ? uniform(4.0f, 30.0f) : uniform(30.0f, 90.0f));
        const float cx = uniform(-10.0f, static_cast<float>(width) + 10.0f);
        const float cy = uniform(-10.0f, static_cast<float>(height) + 10.0f);
        t = {vertex(cx, cy, reach), vertex(cx, cy, reach), vertex(cx, cy, reach)};
        if (chance(0.15f)) {  // a sliver
          t[2].x = t[0].x + (t[1].x - t[0].x) * 0.5f + uniform(-0.3f, 0.3f);
          t[2].y = t[0].y + (t[1].y - t[0].y) * 0.5f + uniform(-0.3f, 0.3f);
        }
      }
      triangles.push_back(t);
      states.push_back(state);
    }
  }

  plain::Target PlainTarget(bool withDepth) const {
    plain::Target target;
    target.width = width;
    target.height = height;
    target.color.assign(static_cast<std::size_t>(width * height), PackPixel(Color32(20, 40, 60, 255)));
    if (withDepth) target.depth.assign(static_cast<std::size_t>(width * height), 1.0e30f);
    return target;
  }
};

// Colour words and depth bits alike, with the first pixel that differs named.
void ExpectSame(const plain::Target& expected, const std::vector<std::uint32_t>& color, const std::vector<float>& depth,
                const Rasterizer& raster, const std::string& what) {
  SCOPED_TRACE(what);
  for (std::size_t i = 0; i < expected.color.size(); ++i)
    if (expected.color[i] != color[i]) {
      ADD_FAILURE() << "colour differs at x " << i % static_cast<std::size_t>(expected.width) << ", y "
                    << i / static_cast<std::size_t>(expected.width);
      break;
    }
  for (std::size_t i = 0; i < expected.depth.size(); ++i)
    if (std::bit_cast<std::uint32_t>(expected.depth[i]) != std::bit_cast<std::uint32_t>(depth[i])) {
      ADD_FAILURE() << "depth differs at x " << i % static_cast<std::size_t>(expected.width) << ", y "
                    << i / static_cast<std::size_t>(expected.width);
      break;
    }
  EXPECT_EQ(raster.fragments(), expected.fragments);
  EXPECT_EQ(raster.coveredPixels(), expected.covered);
}

struct Case {
  int width, height;
  unsigned seed;
  bool batch;
  bool withDepth;
};

class RasterizerMatchesPlainFill : public ::testing::TestWithParam<Case> {};

TEST_P(RasterizerMatchesPlainFill, BitForBit) {
  const Case c = GetParam();
  const RasterKit kit(c.width, c.height, c.seed, 640);
  plain::Target expected = kit.PlainTarget(c.withDepth);
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth);

  Rasterizer raster;
  raster.SetTarget(color.data(), c.withDepth ? depth.data() : nullptr, c.width, c.height);
  if (c.batch) raster.BeginBatch();
  raster.Clear(Color32(20, 40, 60, 255), true, 1.0e30f, true);
  plain::Clear(expected, Color32(20, 40, 60, 255), true, 1.0e30f, true);
  for (std::size_t i = 0; i < kit.triangles.size(); ++i) {
    const auto& t = kit.triangles[i];
    raster.DrawTriangle(t[0], t[1], t[2], kit.states[i]);
    plain::Draw(expected, t[0], t[1], t[2], kit.states[i]);
    // A second clear part way through: it must fall between the same triangles.
    if (i == kit.triangles.size() / 2) {
      raster.Clear(Color32(0, 0, 0, 255), false, 6.0f, true);
      plain::Clear(expected, Color32(0, 0, 0, 255), false, 6.0f, true);
    }
  }
  if (c.batch) raster.EndBatch();
  ExpectSame(expected, color, depth, raster, "after every triangle");
}

INSTANTIATE_TEST_SUITE_P(Generated, RasterizerMatchesPlainFill,
                         ::testing::Values(Case{75, 70, 1, false, true}, Case{75, 70, 2, true, true},
                                           Case{130, 97, 3, false, true}, Case{130, 97, 4, true, true},
                                           Case{61, 133, 5, true, true}, Case{64, 64, 6, false, false},
                                           Case{97, 41, 7, true, false}));

// Depth kept from an earlier frame (no depth clear) is honoured from the first triangle on.
TEST(RasterizerBatch, DepthLeftFromBeforeIsTested) {
  const RasterKit kit(90, 70, 11, 200);
  plain::Target expected = kit.PlainTarget(true);
  for (std::size_t i = 0; i < expected.depth.size(); ++i) expected.depth[i] = 1.0f + static_cast<float>(i % 97) * 0.05f;
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), kit.width, kit.height);
  raster.BeginBatch();
  raster.Clear(Color32(1, 2, 3, 255), true, 0.0f, false);
  plain::Clear(expected, Color32(1, 2, 3, 255), true, 0.0f, false);
  for (std::size_t i = 0; i < kit.triangles.size(); ++i) {
    const auto& t = kit.triangles[i];
    raster.DrawTriangle(t[0], t[1], t[2], kit.states[i]);
    plain::Draw(expected, t[0], t[1], t[2], kit.states[i]);
  }
  raster.EndBatch();
  ExpectSame(expected, color, depth, raster, "over kept depth");
}

// A rasteriser that cleared another target's depth to its nearest takes none of that target's block bounds to
// the next one of the same size, which keeps the depth it holds: batched or drawn one by one.
TEST(RasterizerBatch, BoundsOfTheLastTargetAreNotTakenToTheNext) {
  const RasterKit kit(90, 70, 13, 200);
  for (const bool batched : {true, false}) {
    plain::Target expected = kit.PlainTarget(true);
    for (std::size_t i = 0; i < expected.depth.size(); ++i) expected.depth[i] = 1.0f + static_cast<float>(i % 89) * 0.05f;
    std::vector<std::uint32_t> color(expected.color), otherColor(expected.color);
    std::vector<float> depth(expected.depth), otherDepth(expected.depth);
    Rasterizer raster;
    raster.SetTarget(otherColor.data(), otherDepth.data(), kit.width, kit.height);
    raster.BeginBatch();
    raster.Clear(Color32(9, 9, 9, 255), true, 0.0f, true);
    raster.EndBatch();
    raster.SetTarget(color.data(), depth.data(), kit.width, kit.height);
    if (batched) raster.BeginBatch();
    for (std::size_t i = 0; i < kit.triangles.size(); ++i) {
      const auto& t = kit.triangles[i];
      raster.DrawTriangle(t[0], t[1], t[2], kit.states[i]);
      plain::Draw(expected, t[0], t[1], t[2], kit.states[i]);
    }
    if (batched) raster.EndBatch();
    ExpectSame(expected, color, depth, raster, batched ? "batched" : "one by one");
  }
}

// A draw that samples the target it draws into sees every earlier triangle whole, as when drawn one by one.
TEST(RasterizerBatch, DrawReadingTheTargetSeesEarlierTriangles) {
  const RasterKit kit(80, 100, 12, 120);
  plain::Target expected = kit.PlainTarget(true);
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), kit.width, kit.height);
  raster.BeginBatch();
  for (std::size_t i = 0; i < kit.triangles.size(); ++i) {
    const auto& t = kit.triangles[i];
    RasterState state = kit.states[i];
    RasterTexture self;
    self.width = kit.width;
    self.height = kit.height;
    if (i % 10 == 9) {
      self.pixels = reinterpret_cast<const std::uint8_t*>(color.data());
      state.texture = self;
    }
    raster.DrawTriangle(t[0], t[1], t[2], state);
    if (i % 10 == 9) self.pixels = reinterpret_cast<const std::uint8_t*>(expected.color.data()), state.texture = self;
    plain::Draw(expected, t[0], t[1], t[2], state);
  }
  raster.EndBatch();
  ExpectSame(expected, color, depth, raster, "with reads of the target");
}


// Depth clears owed rather than written: the memory under an owed block is never read, and once settled the
// depth is the plain result exactly, through a second clear mid-frame and a next frame that keeps the depth.
struct OwedCase {
  int width, height;
  unsigned seed;
  bool batch;
};

class RasterizerOwingDepthClears : public ::testing::TestWithParam<OwedCase> {};

TEST_P(RasterizerOwingDepthClears, MatchThePlainFillOnceSettled) {
  const OwedCase c = GetParam();
  const RasterKit kit(c.width, c.height, c.seed, 640);
  plain::Target expected = kit.PlainTarget(true);
  std::vector<std::uint32_t> color(expected.color);
  // Read anywhere before being written, this stale depth would hide every triangle.
  std::vector<float> depth(expected.depth.size(), 0.0f);
  OwedDepthClear owed;
  owed.Resize(c.width, c.height);
  Rasterizer raster;
  auto frame = [&](bool clearDepth, std::size_t from, std::size_t to) {
    expected.fragments = expected.covered = 0;
    raster.SetTarget(color.data(), depth.data(), c.width, c.height, &owed);
    if (c.batch) raster.BeginBatch();
    raster.Clear(Color32(20, 40, 60, 255), true, 1.0e30f, clearDepth);
    plain::Clear(expected, Color32(20, 40, 60, 255), true, 1.0e30f, clearDepth);
    for (std::size_t i = from; i < to; ++i) {
      const auto& t = kit.triangles[i];
      raster.DrawTriangle(t[0], t[1], t[2], kit.states[i]);
      plain::Draw(expected, t[0], t[1], t[2], kit.states[i]);
      if (i == from + (to - from) / 3) {
        raster.Clear(Color32(0, 0, 0, 255), false, 6.0f, true);
        plain::Clear(expected, Color32(0, 0, 0, 255), false, 6.0f, true);
      }
    }
    if (c.batch) raster.EndBatch();
  };
  frame(true, 0, 320);
  frame(false, 320, 640);
  EXPECT_TRUE(owed.any()) << "some blocks were never drawn over";
  owed.Settle(depth.data());
  EXPECT_FALSE(owed.any());
  ExpectSame(expected, color, depth, raster, "owing depth clears");
}

INSTANTIATE_TEST_SUITE_P(Generated, RasterizerOwingDepthClears,
                         ::testing::Values(OwedCase{75, 70, 21, false}, OwedCase{75, 70, 22, true},
                                           OwedCase{131, 98, 23, true}, OwedCase{61, 133, 24, false}));

// A record of another size than the target is not trusted: the clear is written as before.
TEST(RasterizerOwingDepthClears, RecordOfAnotherSizeIsIgnored) {
  OwedDepthClear owed;
  owed.Resize(16, 16);
  std::vector<std::uint32_t> color(24 * 20, 0);
  std::vector<float> depth(24 * 20, 0.0f);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), 24, 20, &owed);
  raster.Clear(Color32(0, 0, 0, 255), true, 3.0f, true);
  EXPECT_FALSE(owed.any());
  for (float d : depth) ASSERT_EQ(d, 3.0f);
}

}  // namespace

namespace {

// Flat surfaces drawn again in another colour (every pixel a depth tie the first drawing must keep), surfaces
// that cross (the nearer one changes from pixel to pixel), and blended panes over them, at depths whose rows
// cross powers of two and at depths that stay inside one: the flat fills' fast rows against the plain fill.
struct FlatCase {
  int width, height;
  unsigned seed;
  bool batch;
  bool owed;
  float zLow, zHigh;
};

class RasterizerFlatSurfaces : public ::testing::TestWithParam<FlatCase> {};

TEST_P(RasterizerFlatSurfaces, TiesAndCrossingsMatchThePlainFill) {
  const FlatCase c = GetParam();
  std::mt19937 random(c.seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  plain::Target expected;
  expected.width = c.width;
  expected.height = c.height;
  expected.color.assign(static_cast<std::size_t>(c.width * c.height), PackPixel(Color32(20, 40, 60, 255)));
  expected.depth.assign(static_cast<std::size_t>(c.width * c.height), 1.0e30f);
  std::vector<std::uint32_t> color(expected.color);
  std::vector<float> depth(expected.depth.size(), c.owed ? 0.0f : 1.0e30f);
  OwedDepthClear owed;
  owed.Resize(c.width, c.height);
  Rasterizer raster;
  raster.SetTarget(color.data(), depth.data(), c.width, c.height, c.owed ? &owed : nullptr);
  if (c.batch) raster.BeginBatch();
  raster.Clear(Color32(20, 40, 60, 255), true, 1.0e30f, true);
  plain::Clear(expected, Color32(20, 40, 60, 255), true, 1.0e30f, true);
  auto draw = [&](const std::array<RasterVertex, 3>& t, const RasterState& state) {
    raster.DrawTriangle(t[0], t[1], t[2], state);
    plain::Draw(expected, t[0], t[1], t[2], state);
  };
  for (int n = 0; n < 300; ++n) {
    std::array<RasterVertex, 3> t;
    const float cx = uniform(-5.0f, static_cast<float>(c.width) + 5.0f), cy = uniform(-5.0f, static_cast<float>(c.height) + 5.0f);
    const float reach = n % 3 == 0 ? uniform(20.0f, 80.0f) : uniform(2.0f, 20.0f);
    for (RasterVertex& v : t) {
      v.x = cx + uniform(-reach, reach);
      v.y = cy + uniform(-reach, reach);
      v.z = uniform(c.zLow, c.zHigh);
    }
    RasterState state;
    state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1));
    state.nearZ = n % 4 == 1 ? c.zLow + (c.zHigh - c.zLow) * 0.3f : 0.0f;
    state.farZ = n % 5 == 2 ? c.zLow + (c.zHigh - c.zLow) * 0.7f : 1.0e30f;
    state.depthWrite = n % 7 != 3;
    state.blend = n % 6 == 5;
    draw(t, state);
    RasterState again = state;
    again.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1));
    again.blend = n % 4 == 0;
    draw(t, again);  // the same depths: the first drawing keeps every pixel unless it wrote no depth
    if (n % 2 == 0) {
      std::array<RasterVertex, 3> crossing = t;
      crossing[n % 3].z += uniform(-0.2f, 0.2f) * (c.zHigh - c.zLow);
      again.blend = false;
      draw(crossing, again);
    }
  }
  if (c.batch) raster.EndBatch();
  if (c.owed) owed.Settle(depth.data());
  ExpectSame(expected, color, depth, raster, "flat surfaces");
}

INSTANTIATE_TEST_SUITE_P(Generated, RasterizerFlatSurfaces,
                         ::testing::Values(FlatCase{90, 75, 31, false, false, 40.0f, 60.0f},
                                           FlatCase{90, 75, 32, true, true, 40.0f, 60.0f},
                                           FlatCase{133, 67, 33, true, false, 0.9f, 4.5f},
                                           FlatCase{67, 133, 34, false, true, 0.9f, 4.5f}));

}  // namespace
