#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/PlainMatch.h"
#include "engine/render/PlainRaster.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

struct Triangle {
  RasterVertex a, b, c;
  RasterState state;
};

RasterVertex Corner(float x, float y, float z) {
  RasterVertex v;
  v.x = x, v.y = y, v.z = z;
  return v;
}

// Batched frames into a target that keeps its last batch, each checked against the plain fill of the same frame
// from a whole clear: colour, depth and the counts, bit for bit.
class KeptBands : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 70, HEIGHT = 150;  // five bands of rows, the last cut short
  static constexpr std::uint64_t BANDS = 5;

  // Returns the bands the frame kept.
  std::uint64_t Frame(const std::vector<Triangle>& triangles) {
    raster.SetTarget(target.markedColor(), target.markedDepth(), WIDTH, HEIGHT, target.owedDepthClear(),
                     target.colorClearRecord(), target.depthClearRecord(), target.lastBatch());
    raster.BeginBatch();
    raster.Clear(clearColor, true, clearDepth, true);
    for (const Triangle& t : triangles) raster.DrawTriangle(t.a, t.b, t.c, t.state);
    raster.EndBatch();
    ++frame;
    ExpectPlain(triangles);
    return raster.keptBands();
  }

  void ExpectPlain(const std::vector<Triangle>& triangles) {
    plain::Target expected = plain::Filled(WIDTH, HEIGHT, PackPixel(clearColor), clearDepth);
    for (const Triangle& t : triangles) plain::Draw(expected, t.a, t.b, t.c, t.state);
    const RenderTexture& reader = target;
    SCOPED_TRACE("frame " + std::to_string(frame));
    plain::ExpectSameAs(expected, std::vector<std::uint32_t>(reader.colorBuffer(), reader.colorBuffer() + WIDTH * HEIGHT),
                        std::vector<float>(reader.depthBuffer(), reader.depthBuffer() + WIDTH * HEIGHT), raster);
  }

  // A still scene of every kind a band can be kept with: a triangle down every band behind the rest, varying
  // colour, fog, a blended one over two bands, one that writes no depth, and slopes whose walks carry.
  static std::vector<Triangle> Scenery() {
    std::vector<Triangle> scene;
    Triangle tall{Corner(-3.0f, -6.0f, 8.0f), Corner(66.3f, 41.7f, 8.5f), Corner(9.1f, 157.0f, 7.5f), {}};
    tall.state.color = Color(0.2f, 0.6f, 0.3f);
    scene.push_back(tall);
    Triangle varying{Corner(5.0f, 35.0f, 4.0f), Corner(60.0f, 40.0f, 5.0f), Corner(30.0f, 90.0f, 6.0f), {}};
    varying.a.r = 0.1f, varying.b.g = 0.2f, varying.c.b = 0.9f;
    varying.state.varyingColor = true;
    scene.push_back(varying);
    Triangle fogged{Corner(10.0f, 100.0f, 3.0f), Corner(68.0f, 97.0f, 3.5f), Corner(40.0f, 127.0f, 4.0f), {}};
    fogged.a.fog = 0.0f, fogged.b.fog = 0.6f, fogged.c.fog = 1.0f;
    fogged.state.fogOn = true;
    fogged.state.fogColor = Color(0.9f, 0.9f, 1.0f);
    scene.push_back(fogged);
    Triangle glass{Corner(20.0f, 50.0f, 2.0f), Corner(64.0f, 70.0f, 2.0f), Corner(25.0f, 120.0f, 2.0f), {}};
    glass.state.blend = true;
    glass.state.color = Color(1.0f, 0.2f, 0.2f, 0.5f);
    scene.push_back(glass);
    Triangle unwritten{Corner(0.0f, 130.0f, 1.0f), Corner(50.0f, 149.0f, 1.0f), Corner(69.0f, 133.0f, 1.0f), {}};
    unwritten.state.depthWrite = false;
    unwritten.state.color = Color(0.1f, 0.1f, 0.8f);
    scene.push_back(unwritten);
    return scene;
  }


 public:
  static Triangle Mover(float y) {
    Triangle t{Corner(30.0f, y, 1.5f), Corner(41.0f, y + 3.0f, 1.5f), Corner(33.0f, y + 13.0f, 1.5f), {}};
    t.state.color = Color(1.0f, 1.0f, 0.0f);
    return t;
  }

 protected:
  RenderTexture target{WIDTH, HEIGHT};
  Rasterizer raster;
  Color32 clearColor{20, 40, 60, 255};
  float clearDepth = 50.0f;
  int frame = 0;
};

// A small triangle moving down the target: the bands it leaves and reaches are drawn, the rest are kept, and
// the triangles that run on through kept bands are drawn right where they come out of them.
TEST_F(KeptBands, AMovingTriangleHasOnlyTheBandsItLeavesAndReachesDrawn) {
  std::vector<Triangle> scene = Scenery();
  scene.push_back(Mover(4.0f));
  EXPECT_EQ(Frame(scene), 0u);  // nothing kept yet
  EXPECT_EQ(Frame(scene), BANDS);
  for (float y = 15.0f; y < 140.0f; y += 11.0f) {
    scene.back() = Mover(y);
    const std::uint64_t kept = Frame(scene);
    EXPECT_GE(kept, BANDS - 4) << "mover at " << y;
    EXPECT_LT(kept, BANDS) << "mover at " << y;
  }
  EXPECT_EQ(Frame(scene), BANDS);
}

// Whatever a band's picture depends on, changed alone between two frames, has that band drawn again; the
// frame after, the same again, is kept whole.
struct ChangeCase {
  const char* what;
  std::function<void(std::vector<Triangle>&, Color32&, float&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class KeptBandsChange : public KeptBands, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(KeptBandsChange, DrawsTheBandAgain) {
  std::vector<Triangle> scene = Scenery();
  Frame(scene);
  ASSERT_EQ(Frame(scene), BANDS);
  GetParam().change(scene, clearColor, clearDepth);
  EXPECT_LT(Frame(scene), BANDS);
  EXPECT_EQ(Frame(scene), BANDS);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptBandsChange,
    ::testing::Values(
        ChangeCase{"colour", [](auto& s, auto&, auto&) { s[0].state.color.g = 0.61f; }},
        ChangeCase{"vertex colour", [](auto& s, auto&, auto&) { s[1].b.g = 0.25f; }},
        ChangeCase{"a corner by 1/256 pixel", [](auto& s, auto&, auto&) { s[0].b.x += 1.0f / 256.0f; }},
        ChangeCase{"a corner's depth", [](auto& s, auto&, auto&) { s[2].c.z = 4.25f; }},
        ChangeCase{"depth written", [](auto& s, auto&, auto&) { s[4].state.depthWrite = true; }},
        ChangeCase{"blended", [](auto& s, auto&, auto&) { s[3].state.blend = false; }},
        ChangeCase{"near plane", [](auto& s, auto&, auto&) { s[2].state.nearZ = 3.4f; }},
        ChangeCase{"far plane", [](auto& s, auto&, auto&) { s[0].state.farZ = 7.9f; }},
        ChangeCase{"fog colour", [](auto& s, auto&, auto&) { s[2].state.fogColor.r = 0.2f; }},
        ChangeCase{"fog amount", [](auto& s, auto&, auto&) { s[2].b.fog = 0.7f; }},
        ChangeCase{"order", [](auto& s, auto&, auto&) { std::swap(s[3], s[1]); }},
        ChangeCase{"one more", [](auto& s, auto&, auto&) { s.push_back(KeptBands::Mover(60.0f)); }},
        ChangeCase{"one fewer", [](auto& s, auto&, auto&) { s.erase(s.begin() + 2); }},
        ChangeCase{"clear colour", [](auto&, auto& color, auto&) { color = Color32(20, 40, 61, 255); }},
        ChangeCase{"clear depth", [](auto&, auto&, auto& depth) { depth = 7.75f; }}));

// Texels may change under the same pointer, so a band with a textured draw is drawn every frame.
TEST_F(KeptBands, TexturedDrawsAreDrawnEveryFrame) {
  std::array<std::uint8_t, 16> texels = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 90, 90, 90, 255};
  Triangle textured{Corner(2.0f, 2.0f, 3.0f), Corner(60.0f, 10.0f, 3.0f), Corner(20.0f, 25.0f, 3.0f), {}};
  textured.b.u = 1.0f, textured.c.v = 1.0f;
  textured.state.texture = RasterTexture{texels.data(), 2, 2, true};
  std::vector<Triangle> scene = Scenery();
  scene.push_back(textured);
  Frame(scene);
  EXPECT_EQ(Frame(scene), BANDS - 1);
  texels[0] = 20;
  texels[13] = 250;
  EXPECT_EQ(Frame(scene), BANDS - 1);
}

}  // namespace
