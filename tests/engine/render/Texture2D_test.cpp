/*
 * Checks a texture's pixel store through PNG encoding and decoding, clamped and ignored pixel
 * access, copies from a render texture, and loading as an asset. Most tests start from the small
 * image that Pattern paints and compare single pixels or the whole pixel list afterwards. Failure
 * cases run under a LogCapture, so they check both the logged error and the state the texture is
 * left in.
 */
#include "engine/render/Texture2D.h"

#include <filesystem>

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Texture2DTest : public EngineTest {};

// The channels mix x and y differently, so a swapped axis, a flipped row order or a lost alpha
// changes some pixel: (1, 2) is (40, 120, 3, 253) and (2, 1) is (80, 60, 3, 253). At larger sizes
// the casts keep the low byte, as 7 * 40 = 280 becomes 24.
std::unique_ptr<Texture2D> Pattern(int width, int height) {
  auto texture = std::make_unique<Texture2D>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                       static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x * y)));
  return texture;
}

TEST_F(Texture2DTest, PngEncodingRoundTripsEveryPixelWithRowsBottomUp) {
  const std::unique_ptr<Texture2D> pattern = Pattern(5, 3);
  const Texture2D& source = *pattern;
  const std::vector<std::uint8_t> png = source.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  Texture2D copy;
  ASSERT_TRUE(copy.LoadImage(png));
  EXPECT_EQ(copy.width(), 5);
  EXPECT_EQ(copy.height(), 3);
  EXPECT_EQ(copy.GetPixels32(), source.GetPixels32());

  // PNG stores the top row first: our row 2 must be the file's first row.
  PngImage raw;
  ASSERT_TRUE(DecodePng(png, raw));
  // Index 10 is 2 * 5 + 0, so row 2, column 0: DecodePng hands its pixels over bottom row first,
  // as the texture keeps them.
  EXPECT_EQ(raw.pixels[10], source.GetPixel32(0, 2));
}

TEST_F(Texture2DTest, BadImageDataIsLoggedAndLeavesTheTextureAsItWas) {
  const std::unique_ptr<Texture2D> pattern = Pattern(2, 2);
  Texture2D& texture = *pattern;
  const std::vector<Color32> before = texture.GetPixels32();
  std::vector<std::uint8_t> truncated = Pattern(8, 8)->EncodeToPNG();
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> corrupt = Pattern(8, 8)->EncodeToPNG();
  // The first 40 bytes cover the signature (8) and the header chunk (25), and the last 12 are the
  // closing chunk. Those stay intact, so the damage sits in between and the decoder must notice it
  // there.
  for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::vector<std::uint8_t>> inputs = {{}, {1, 2, 3}, truncated, corrupt};
  for (const auto& bytes : inputs) {
    LogCapture log;
    EXPECT_FALSE(texture.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot read image"), 1u) << log.Dump();
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixels32(), before);
  }
}

TEST_F(Texture2DTest, PixelAccessClampsReadsIgnoresWritesOutsideAndChecksSizes) {
  const std::unique_ptr<Texture2D> pattern = Pattern(3, 2);
  Texture2D& texture = *pattern;
  EXPECT_EQ(texture.GetPixel32(-5, 0), texture.GetPixel32(0, 0));
  EXPECT_EQ(texture.GetPixel32(9, 9), texture.GetPixel32(2, 1));
  texture.SetPixel(7, 7, Color::red);
  texture.SetPixel(1, 1, Color(1.0f, 0.5f, 0.0f, 1.0f));
  // 0.5 * 255 is 127.5 and rounds up to 128, so reading it back gives 128 / 255 and not 0.5.
  EXPECT_EQ(texture.GetPixel32(1, 1), Color32(255, 128, 0, 255));
  EXPECT_EQ(texture.GetPixel(1, 1).g, 128 / 255.0f);

  LogCapture log;
  // Five colours for 3 * 2 = 6 pixels: the whole call is refused, not applied in part.
  const std::vector<Color32> wrong(5);
  texture.SetPixels32(wrong);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(texture.GetPixel32(1, 1), Color32(255, 128, 0, 255));
}

TEST_F(Texture2DTest, ReadPixelsCopiesARectOfARenderTextureAndSkipsWhatFallsOutside) {
  RenderTexture source(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255));
  Texture2D image(3, 3);
  // Source columns 2 to 4 go to image columns 1 to 3. Column 4 lies outside the source and column
  // 3 outside the image, so two columns are copied: (2, 1) lands on (1, 0) and (3, 2) on (2, 1).
  image.ReadPixels(Rect(2, 1, 3, 2), 1, 0, &source);
  EXPECT_EQ(image.GetPixel32(1, 0), Color32(2, 1, 9, 255));
  EXPECT_EQ(image.GetPixel32(2, 1), Color32(3, 2, 9, 255));
  EXPECT_EQ(image.GetPixel32(0, 0), Color32(0, 0, 0, 0));

  // Without a source argument ReadPixels takes the active render texture. The pointer is static
  // and `source` is local, so it is reset before the test ends, which also sets up the error case
  // below.
  RenderTexture::active = &source;
  Texture2D whole(4, 4);
  whole.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  RenderTexture::active = nullptr;
  EXPECT_EQ(whole.GetPixel32(3, 3), Color32(3, 3, 9, 255));

  LogCapture log;
  whole.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "no render texture"), 1u);
}

TEST_F(Texture2DTest, ATextureAssetLoadsItsPngFromContent) {
  RegisterEngineTypes();
  ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/render");
  auto* texture = Assets::Load<Texture2D>("Textures/Checker");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(texture->GetPixel32(1, 1), Color32(0, 0, 255, 255));

  LogCapture log;
  auto* missing = Assets::Load<Texture2D>("Textures/MissingFile");
  ASSERT_NE(missing, nullptr) << "the asset exists; its image does not";
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot read"), 1u) << log.Dump();
  // The asset still loads when its image cannot be read, and is then one pixel wide.
  EXPECT_EQ(missing->width(), 1);
}

}  // namespace
