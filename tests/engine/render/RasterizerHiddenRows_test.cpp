// Flat fills behind what is drawn: a block row wholly behind the blocks a triangle's box reaches is told
// before its spans are kept, and its rows are only counted. Generated triangles behind walls with holes, some
// reaching past the target's edges, some through a middle vertex inside a hidden block row, some with an edge
// up a column, some in front in part, drawn across bands; then compared bit for bit with the plain rule,
// covered count included.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/render/PixelFormat.h"
#include "engine/render/PlainMatch.h"
#include "engine/render/PlainRaster.h"

using namespace engine;

namespace {

struct Case {
  const char* name;
  bool batch, owed, clip, blend;
  unsigned seed;
};

void ExpectPlainBehindWalls(const Case& test) {
  constexpr int W = 141, H = 103;  // four bands, block rows and columns cut by the target's edges
  std::mt19937 random(test.seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  plain::Target expected = plain::Filled(W, H, PackPixel(Color32(20, 40, 60, 255)), 1.0e30f);
  plain::Beside both(expected, test.owed, test.batch);
  both.Clear(Color32(20, 40, 60, 255), false, 50.0f, true);
  RasterState wall;
  wall.color = Color(0.9f, 0.8f, 0.7f);
  auto vertex = [](float x, float y, float z) {
    RasterVertex v;
    v.x = x, v.y = y, v.z = z;
    return v;
  };
  // Near walls in strips, with gaps between them, so block rows are wholly behind, partly, or open.
  for (int strip = 0; strip < 4; ++strip) {
    const float x0 = -7.0f + static_cast<float>(strip) * 38.0f, x1 = x0 + 31.0f + static_cast<float>(strip) * 3.0f;
    const float y0 = -5.0f + static_cast<float>(strip) * 9.0f, y1 = static_cast<float>(H) + 6.0f - static_cast<float>(strip) * 11.0f;
    const float z = 1.0f + static_cast<float>(strip) * 0.25f;
    both.Draw(vertex(x0, y0, z), vertex(x1, y0, z + 0.2f), vertex(x1, y1, z + 0.1f), wall);
    both.Draw(vertex(x0, y0, z), vertex(x1, y1, z + 0.1f), vertex(x0, y1, z), wall);
  }
  RasterState state;
  state.blend = test.blend;
  if (test.clip) state.nearZ = 1.5f, state.farZ = 20.0f;
  for (int n = 0; n < 300; ++n) {
    // Mostly behind the walls, now and then nearer than some; tall ones reach over several bands.
    const float reach = n % 3 == 0 ? uniform(20.0f, 70.0f) : uniform(2.0f, 20.0f);
    const float cx = uniform(-15.0f, static_cast<float>(W) + 15.0f), cy = uniform(-15.0f, static_cast<float>(H) + 15.0f);
    const float z = n % 7 == 0 ? uniform(0.5f, 2.5f) : uniform(2.0f, 30.0f);
    std::array<RasterVertex, 3> t;
    for (RasterVertex& v : t) v = vertex(cx + uniform(-reach, reach), cy + uniform(-reach, reach), z + uniform(0.0f, 2.0f));
    if (n % 11 == 0) t[2].x = t[0].x + (t[1].x - t[0].x) * 0.5f + uniform(-0.4f, 0.4f);  // a sliver
    if (n % 4 == 1) t[1].x = t[0].x;  // an edge up a column, whose walk stands still
    state.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 0.9f));
    state.depthWrite = !test.blend || n % 2 == 0;
    both.Draw(t[0], t[1], t[2], state);
  }
  SCOPED_TRACE(test.name);
  both.ExpectSame();
}

TEST(RasterizerHiddenRows, TrianglesBehindWallsMatchThePlainRule) {
  const Case cases[] = {
      {"immediate", false, false, false, false, 1},   {"batched", true, false, false, false, 2},
      {"owed depth", false, true, false, false, 3},   {"owed depth, batched", true, true, false, false, 4},
      {"clipped, batched", true, false, true, false, 5}, {"blended", false, false, false, true, 6},
      {"blended on owed depth, batched", true, true, false, true, 7},
  };
  for (const Case& test : cases) ExpectPlainBehindWalls(test);
}

}  // namespace
