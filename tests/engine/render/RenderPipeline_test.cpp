/*
 * Drives a RenderPipeline through whole engine frames and checks the pixels, counters and log
 * lines that result. No test asks for a render directly: a pipeline on the stack becomes the
 * active one, and advancing the engine with Frame() or Frames() makes it draw. The fixture
 * supplies a 64 x 96 camera at 10 pixels per unit, so the expected pixels follow from world
 * positions. Later tests cover a missing camera, a camera drawing into its own texture, a
 * destroyed pipeline and a paused pass.
 */
#include "engine/render/RenderPipeline.h"

#include <filesystem>

#include "engine/render/Texture2D.h"
#include "engine/storage/Files.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

using RenderPipelineTest = RenderTest;

TEST_F(RenderPipelineTest, EachFrameRendersTheCurrentCameraAtItsPixelSize) {
  RenderPipeline pipeline;
  EXPECT_EQ(RenderPipeline::Active(), &pipeline);
  MeshRenderer* quad = AddQuad("Quad", Vector3::zero, 1.0f, NewMaterial(Color::red));
  Frame();
  EXPECT_EQ(pipeline.framesRendered(), 1);
  EXPECT_EQ(pipeline.frame().width(), WIDTH);
  EXPECT_EQ(pipeline.frame().height(), HEIGHT);
  EXPECT_EQ(pipeline.frame().GetPixel32(32, 48), Color32(255, 0, 0, 255));
  EXPECT_EQ(pipeline.stats().draws, 1);

  // Objects moved during the frame's updates are drawn where they are at its end.
  quad->transform()->SetPosition({2.0f, 0.0f, 0.0f});
  // Two units right is 20 pixels, so the quad now spans x 47 to 57 around pixel 52 and leaves the
  // centre black.
  Frame();
  EXPECT_EQ(pipeline.framesRendered(), 2);
  EXPECT_EQ(pipeline.frame().GetPixel32(32, 48), Color32(0, 0, 0, 255));
  EXPECT_EQ(pipeline.frame().GetPixel32(52, 48), Color32(255, 0, 0, 255));

  // Half the height over the same 9.6 units gives 5 pixels per unit: the centre moves to x 16 and
  // the quad at world x 2 lands on 16 + 10 = 26.
  pipeline.SetScreenSize(32, 48);
  Frame();
  EXPECT_EQ(camera->pixelWidth(), 32);
  EXPECT_EQ(pipeline.frame().width(), 32);
  EXPECT_EQ(pipeline.frame().GetPixel32(26, 24), Color32(255, 0, 0, 255));
}

TEST_F(RenderPipelineTest, CapturedFramesAndPngFilesHoldTheLastFrame) {
  RenderPipeline pipeline;
  AddQuad("Quad", {-1.0f, 2.0f, 0.0f}, 1.0f, NewMaterial(Color::green));
  Frame();
  std::unique_ptr<Texture2D> capture = pipeline.CaptureFrame();
  ASSERT_EQ(capture->width(), WIDTH);
  const Vector3 screen = camera->WorldToScreenPoint({-1.0f, 2.0f, 0.0f});
  EXPECT_EQ(capture->GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y)), Color32(0, 255, 0, 255));

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "brisel_render_pipeline_test.png";
  ASSERT_TRUE(pipeline.WritePng(file.string()));
  std::string bytes;
  ASSERT_TRUE(Files::ReadAllText(file, bytes));
  Texture2D read;
  ASSERT_TRUE(read.LoadImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                            bytes.size())));
  // PNG is lossless, so every pixel must match exactly; no frame may run between the capture and
  // the write, or the two could hold different images.
  EXPECT_EQ(read.GetPixels32(), capture->GetPixels32());
  std::filesystem::remove(file);

  // Capturing starts after the successful write, so the error counted belongs to the write into a
  // folder that does not exist.
  LogCapture log;
  EXPECT_FALSE(pipeline.WritePng("/nonexistent-folder/frame.png"));
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

TEST_F(RenderPipelineTest, WithoutACameraTheFrameIsBlackAndTheLackIsLoggedOnce) {
  RenderPipeline pipeline;
  pipeline.SetScreenSize(8, 4);
  camera->gameObject()->SetActive(false);
  LogCapture log;
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no camera"), 1u);
  // With no camera active the frame still takes the screen size, 8 by 4.
  EXPECT_EQ(pipeline.frame().width(), 8);
  EXPECT_EQ(pipeline.frame().GetPixel32(3, 3), Color32(0, 0, 0, 255));
}

TEST_F(RenderPipelineTest, CamerasWithATargetTextureDrawIntoItAndListenersHearEachCamera) {
  RenderPipeline pipeline;
  AddQuad("Quad", Vector3::zero, 1.0f, NewMaterial(Color::blue));
  GameObject* other = Make("Target Camera");
  other->transform()->SetPosition({0.0f, 0.0f, -5.0f});
  auto* second = other->AddComponent<Camera>();
  second->orthographicSize = 1.0f;
  RenderTexture texture(16, 16);
  other->AddComponent<CameraRenderSettings>()->targetTexture = &texture;

  std::vector<Camera*> heard;
  const int listener = RenderPipeline::AddCameraRenderedListener([&](Camera& c) { heard.push_back(&c); });
  Frame();
  // The second frame runs without the listener, so the list holds one frame's calls only, the
  // camera with a target texture ahead of the main one.
  RenderPipeline::RemoveCameraRenderedListener(listener);
  Frame();
  EXPECT_EQ(heard, (std::vector<Camera*>{second, camera}));
  // Half a unit either side of the centre fills a quarter of its two-unit view on each side.
  EXPECT_EQ(texture.GetPixel32(8, 8), Color32(0, 0, 255, 255));
  // 16 pixels over two units is 8 per unit, so the quad spans 4 to 12: pixel 8 is inside, pixel 1
  // outside.
  EXPECT_EQ(texture.GetPixel32(1, 8), Color32(0, 0, 0, 255));
  EXPECT_EQ(pipeline.frame().GetPixel32(32, 48), Color32(0, 0, 255, 255));
}

TEST_F(RenderPipelineTest, ThePassStopsWhenThePipelineGoes) {
  auto pipeline = std::make_unique<RenderPipeline>();
  Frame();
  pipeline.reset();
  EXPECT_EQ(RenderPipeline::Active(), nullptr);
  Frame();  // would touch a freed pipeline if its pass were still registered
}

TEST_F(RenderPipelineTest, APausedPassSkipsFramesAndKeepsTheLastOne) {
  RenderPipeline pipeline;
  pipeline.SetScreenSize(8, 8);
  Frame();
  ASSERT_EQ(pipeline.framesRendered(), 1);
  pipeline.SetPassEnabled(false);
  Frames(3);
  EXPECT_EQ(pipeline.framesRendered(), 1);
  EXPECT_EQ(pipeline.frame().width(), 8);
  pipeline.SetPassEnabled(true);
  Frame();
  EXPECT_EQ(pipeline.framesRendered(), 2);
}

}  // namespace
