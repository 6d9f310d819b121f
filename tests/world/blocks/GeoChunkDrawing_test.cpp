// Block chunks from scene data, drawn by the program's renderer: where known points land, their colours,
// which block hides which, and glass drawn over what is behind it.
#include <cstdlib>
#include <string>

#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/FaceShading.h"
#include "engine/render/RenderPipeline.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace {

using namespace engine;

class GeoChunkDrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/render");
    const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/render/Chunks.scene.json";
    auto data = ContentRoot::ReadJson(file);
    ASSERT_TRUE(data);
    LogCapture capture;
    ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
    pipeline = std::make_unique<RenderPipeline>();
    pipeline->SetScreenSize(100, 100);
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  }

  // A material colour as the renderer shades a face of that world normal.
  static Color Shaded(const Color& color, const Vector3& worldNormal) {
    const float shade = FaceShading::Shade(Camera::main()->transform()->InverseTransformDirection(worldNormal));
    return Color(color.r * shade, color.g * shade, color.b * shade, 1.0f);
  }
  // Glass at half cover over a shaded face.
  static Color UnderGlass(const Color& color, const Vector3& worldNormal) {
    const Color glass = Shaded(Color(1, 1, 1, 1), worldNormal);
    const Color below = Shaded(color, worldNormal);
    return Color((glass.r + below.r) / 2, (glass.g + below.g) / 2, (glass.b + below.b) / 2, 1.0f);
  }
  Color32 Pixel(int x, int y) const { return pipeline->frame().GetPixel32(x, y); }

  const Color stone{0.8f, 0.7f, 0.6f, 1.0f};
  const Color rose{0.9f, 0.4f, 0.4f, 1.0f};
  std::unique_ptr<RenderPipeline> pipeline;
};

TEST_F(GeoChunkDrawingTest, KnownPointsLandOnTheirPixelsInTheColourOfTheirFace) {
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The camera centres the top of the stone block at the origin; a unit along +z is 17.7 pixels left and
  // 10.2 up on screen.
  const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.5f, 0.0f});
  EXPECT_NEAR(centre.x, 50.0f, 0.01f);
  EXPECT_NEAR(centre.y, 50.0f, 0.01f);
  const Vector3 next = camera->WorldToScreenPoint({0.0f, 0.5f, 1.0f});
  EXPECT_NEAR(next.x, 32.32f, 0.01f);
  EXPECT_NEAR(next.y, 60.21f, 0.01f);

  const struct {
    int x, y;
    Color32 expected;
    const char* what;
  } cases[] = {
      {32, 60, Color32(Shaded(stone, Vector3::up)), "top of the second stone block"},
      {85, 30, Color32(Shaded(rose, Vector3::up)), "top of the rose block in the open"},
      {2, 97, Color32(0x20, 0x30, 0x40, 0xFF), "background"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(test::Near(Pixel(c.x, c.y), c.expected, 2, 0)) << c.what << ": " << ToString(Pixel(c.x, c.y));
}

TEST_F(GeoChunkDrawingTest, TheNearerBlockHidesTheOneBehindAndGlassIsDrawnOverBoth) {
  // Inside the stone block's outline the rose block behind it never shows; the glass in front, listed first,
  // is blended over the stone on each of the three faces.
  const struct {
    int x, y;
    Vector3 normal;
    const char* what;
  } cases[] = {
      {50, 50, Vector3::up, "top"},
      {42, 30, Vector3::left, "left face"},
      {58, 30, Vector3::back, "right face"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(test::Near(Pixel(c.x, c.y), Color32(UnderGlass(stone, c.normal)), 2, 0))
        << c.what << ": " << ToString(Pixel(c.x, c.y)) << " expected " << ToString(Color32(UnderGlass(stone, c.normal)));
}

}  // namespace
