#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

RasterVertex At(float x, float y, float z) {
  RasterVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// A frame drawn with its depth clear owed: whoever reads the depth afterwards sees every value, the cleared
// ones included, and a resize starts over from the far plane.
TEST(RenderTextureDepth, ReadersSeeOwedClearsWrittenOut) {
  RenderTexture target(37, 21);
  Rasterizer raster;
  raster.SetTarget(target.colorBuffer(), target.depthToDraw(), target.width(), target.height(), target.owedDepthClear());
  raster.BeginBatch();
  raster.Clear(Color32(0, 0, 0, 255), true, 5.0f, true);
  RasterState state;
  raster.DrawTriangle(At(0, 0, 2), At(10, 0, 2), At(0, 10, 2), state);
  raster.EndBatch();
  ASSERT_TRUE(target.owedDepthClear()->any());

  const RenderTexture& reader = target;
  const float* depth = reader.depthBuffer();
  ASSERT_NE(depth, nullptr);
  EXPECT_FALSE(target.owedDepthClear()->any());
  EXPECT_EQ(depth[0], 2.0f);                    // drawn
  EXPECT_EQ(depth[20 * 37 + 36], 5.0f);         // cleared only
  EXPECT_EQ(depth[5 * 37 + 30], 5.0f);

  raster.SetTarget(target.colorBuffer(), target.depthToDraw(), target.width(), target.height(), target.owedDepthClear());
  raster.Clear(Color32(0, 0, 0, 255), false, 7.0f, true);
  target.Resize(40, 21);
  EXPECT_FALSE(target.owedDepthClear()->any());
  for (float d : std::vector<float>(target.depthBuffer(), target.depthBuffer() + 40 * 21)) ASSERT_EQ(d, 1.0e30f);
}

TEST(RenderTextureDepth, NoDepthNoRecord) {
  RenderTexture target(8, 8, 0);
  EXPECT_EQ(target.depthBuffer(), nullptr);
  EXPECT_EQ(target.depthToDraw(), nullptr);
  EXPECT_EQ(target.owedDepthClear(), nullptr);
}

// Frame-sized buffers take large pages, smaller ones the ordinary heap. Growing across that size (one value
// short of one large page, exactly one, more) and shrinking back, every buffer starts cleared and holds what is
// written, and each is given back the way it was taken (AddressSanitizer checks that).
TEST(RenderTextureBuffers, ResizesAcrossTheLargePageSize) {
  const std::pair<int, int> sizes[] = {{16, 16}, {1024, 511}, {1024, 512}, {1024, 600}, {1080, 1920}, {8, 8}};
  RenderTexture target(4, 4);
  for (const auto& [width, height] : sizes) {
    target.Resize(width, height);
    const RenderTexture& reader = target;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i : {std::size_t{0}, count / 2, count - 1}) {
      ASSERT_EQ(reader.colorBuffer()[i], PackPixel(Color32(0, 0, 0, 0))) << width << " x " << height << " at " << i;
      ASSERT_EQ(reader.depthBuffer()[i], 1.0e30f) << width << " x " << height << " at " << i;
    }
    target.Fill(Color32(9, 8, 7, 255));
    target.SetPixel32(width - 1, height - 1, Color32(1, 2, 3, 4));
    EXPECT_EQ(target.GetPixel32(0, 0), Color32(9, 8, 7, 255)) << width << " x " << height;
    EXPECT_EQ(target.GetPixel32(width - 1, height - 1), Color32(1, 2, 3, 4)) << width << " x " << height;
  }
}

}  // namespace
