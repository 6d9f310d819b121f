// A flat fill tests its rows four pixels at a time, and the step that ends a run may take pixels past it, left
// as they were. Runs of every length from 1 to 13 are drawn ending at every column, up to the target's last
// pixel, over depths that let some lanes pass and not others; with depth written or not, clipped or not,
// opaque or blended, on owed depth and over blocks written whole; then compared bit for bit with the plain rule.
// Triangles with wide boxes take a long-run test of their own, drawn the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/render/PixelFormat.h"
#include "engine/render/PlainMatch.h"
#include "engine/render/PlainRaster.h"

using namespace engine;

namespace {

struct Case {
  const char* name;
  bool depthWrite, clip, owed, batch, blend;
};

RasterVertex At(float x, float y, float z) {
  RasterVertex v;
  v.x = x, v.y = y, v.z = z;
  return v;
}

// The quad a b c d, as the triangles a b c and a c d.
void DrawQuad(plain::Beside& both, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
              const RasterVertex& d, const RasterState& state) {
  both.Draw(a, b, c, state);
  both.Draw(a, c, d, state);
}

// A rectangle of whole pixels [x0, x1) x [y0, y1), its depth rising to the right.
void DrawRect(plain::Beside& both, float x0, float x1, float y0, float y1, float z, const RasterState& state) {
  const float right = z + (x1 - x0) * 0.01f;
  DrawQuad(both, At(x0, y0, z), At(x1, y0, right), At(x1, y1, right), At(x0, y1, z), state);
}

void ExpectPlainRunEnds(const Case& test) {
  constexpr int W = 37, H = 27;  // rows end off a step of four
  plain::Target expected = plain::Filled(W, H, 0u, 1.0e30f);
  // Depths that some lanes of a step pass and others fail: a repeating stair across every row.
  if (!test.owed)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        expected.depth[static_cast<std::size_t>(y * W + x)] = 4.0f + static_cast<float>((x * 5 + y * 3) % 7) * 0.5f;
  plain::Beside both(expected, test.owed, test.batch);
  if (test.owed) both.Clear(Color32(0, 0, 0, 0), false, 7.0f, true);
  RasterState state;
  state.depthWrite = test.depthWrite;
  state.blend = test.blend;
  if (test.clip) state.nearZ = 4.3f, state.farZ = 6.6f;
  int n = 0;
  for (int length = 1; length <= 13; ++length)
    for (int end = length; end <= W; ++end, ++n) {
      // Each run on its own row, over and over, the top rows included, so later runs meet earlier ones' depths.
      const int y = (n * 7) % H;
      state.color = Color(static_cast<float>(n % 11 + 1) / 12.0f, 0.5f, static_cast<float>(length) / 13.0f,
                          static_cast<float>(n % 5) / 4.0f);
      DrawRect(both, static_cast<float>(end - length), static_cast<float>(end), static_cast<float>(y),
               static_cast<float>(y + 1), 3.5f + static_cast<float>(n % 9) * 0.4f, state);
    }
  // Wide squares over whole blocks, some of which a fill on owed depth writes untested, with their rows' ends
  // tested beside them, and one reaching the target's last pixel.
  const float squares[][4] = {{3.0f, 30.0f, 2.0f, 19.0f}, {9.0f, 37.0f, 11.0f, 27.0f}, {0.0f, 37.0f, 24.0f, 27.0f}};
  for (const auto& q : squares) {
    state.color = Color(0.2f, 0.9f, 0.4f, 0.7f);
    DrawRect(both, q[0], q[1], q[2], q[3], 3.0f, state);
  }
  SCOPED_TRACE(test.name);
  both.ExpectSame();
}

TEST(RasterizerRunEnds, EveryRunLengthAndEndMatchesThePlainRule) {
  const Case cases[] = {
      {"depth written", true, false, false, false, false},
      {"depth written, batched", true, false, false, true, false},
      {"depth kept", false, false, false, false, false},
      {"clipped", true, true, false, false, false},
      {"clipped, depth kept", false, true, false, true, false},
      {"owed depth", true, false, true, false, false},
      {"owed depth, batched", true, false, true, true, false},
      {"blended", true, false, false, false, true},
      {"blended, depth kept, batched", false, false, false, true, true},
      {"blended and clipped", true, true, false, false, true},
      {"blended on owed depth", true, false, true, true, true},
  };
  for (const Case& test : cases) ExpectPlainRunEnds(test);
}

// A strip of whole rows [y0, y0 + rows), each `length` pixels from x0 + its row's offset, slanting one column
// to the right per row, its depth rising to the right.
void DrawSlant(plain::Beside& both, float x0, float y0, float rows, float length, float z, const RasterState& state) {
  DrawQuad(both, At(x0, y0, z), At(x0 + length, y0, z + length * 0.01f),
           At(x0 + length + rows, y0 + rows, z + (length + rows) * 0.01f), At(x0 + rows, y0 + rows, z + rows * 0.01f),
           state);
}

// Triangles with wide boxes test their rows as long runs, whose last step overlaps the one before and leaves
// out the pixels already taken, and whose whole steps keep the nearer depth: slanted strips whose rows are
// runs of every length from 4 to 21 ending at every column offset, over depths holding NaN and stairs that
// some lanes pass, at depths on both sides of zero; then compared bit for bit with the plain rule.
void ExpectPlainLongRuns(const Case& test) {
  constexpr int W = 101, H = 61;  // rows end off a step of four
  plain::Target expected = plain::Filled(W, H, 0u, 1.0e30f);
  if (!test.owed)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int k = (x * 5 + y * 3) % 11;
        expected.depth[static_cast<std::size_t>(y * W + x)] =
            k == 0 ? std::numeric_limits<float>::quiet_NaN() : (k % 2 == 0 ? -1.0f : 1.0f) * (2.0f + static_cast<float>(k) * 0.4f);
      }
  plain::Beside both(expected, test.owed, test.batch);
  if (test.owed) both.Clear(Color32(0, 0, 0, 0), false, 7.0f, true);
  RasterState state;
  state.depthWrite = test.depthWrite;
  state.blend = test.blend;
  if (test.clip) state.nearZ = -4.3f, state.farZ = 5.6f;
  for (int length = 4; length <= 21; ++length) {
    state.color = Color(static_cast<float>(length % 7 + 1) / 8.0f, 0.4f, static_cast<float>(length) / 21.0f,
                        static_cast<float>(length % 5) / 4.0f);
    const float z = (length % 2 == 0 ? -1.0f : 1.0f) * (1.5f + static_cast<float>(length % 6) * 0.7f);
    DrawSlant(both, static_cast<float>((length * 7) % 23), static_cast<float>(length % 5), 55.0f,
              static_cast<float>(length), z, state);
  }
  SCOPED_TRACE(test.name);
  both.ExpectSame();
}

TEST(RasterizerRunEnds, LongRunsInWideTrianglesMatchThePlainRule) {
  const Case cases[] = {
      {"depth written", true, false, false, false, false},
      {"depth written, batched", true, false, false, true, false},
      {"depth kept", false, false, false, false, false},
      {"clipped", true, true, false, false, false},
      {"owed depth", true, false, true, false, false},
      {"blended", true, false, false, false, true},
      {"blended, depth kept, batched", false, false, false, true, true},
      {"blended and clipped", true, true, false, false, true},
  };
  for (const Case& test : cases) ExpectPlainLongRuns(test);
}

// Targets a few pixels in size, where a step of four past a row's end would leave the buffers: filled row by
// row and whole, opaque and blended, each against the plain rule.
TEST(RasterizerRunEnds, TinyTargetsMatchThePlainRule) {
  for (int width = 1; width <= 5; ++width)
    for (int height = 1; height <= 3; ++height)
      for (const bool blend : {false, true}) {
        plain::Target expected = plain::Filled(width, height, 0u, 1.0e30f);
        plain::Beside both(expected, false, false);
        RasterState state;
        state.blend = blend;
        state.color = Color(0.3f, 0.6f, 0.9f, 0.5f);
        // Row by row, then whole: a row below the last reads on into the rows above it.
        for (int y = 0; y < height; ++y)
          DrawRect(both, 0.0f, static_cast<float>(width), static_cast<float>(y), static_cast<float>(y + 1),
                   3.0f - static_cast<float>(y) * 0.1f, state);
        DrawRect(both, 0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), 2.0f, state);
        SCOPED_TRACE(::testing::Message() << width << " x " << height << (blend ? ", blended" : ""));
        both.ExpectSame();
      }
}

}  // namespace
