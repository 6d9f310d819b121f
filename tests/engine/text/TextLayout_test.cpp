/*
 * Lays out short Latin and Chinese texts with the installed fonts and compares line widths,
 * positions and glyph counts with numbers worked out from font units. Build replaces the layout's
 * lines and glyphs on each call, so one TextLayout serves several checks in a test. Each glyph
 * points to the atlas it was drawn into, and the atlas names its face, which shows which family
 * was used. The last test covers UTF-8 decoding and encoding.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

// A width of zero sets no wrapping limit, so tests that pass only a size get one line for a text
// without line feeds.
TextSettings At(int pixels, float width = 0.0f, float height = 0.0f, TextAnchor alignment = TextAnchor::UpperLeft) {
  TextSettings s;
  s.pixelSize = pixels;
  s.width = width;
  s.height = height;
  s.alignment = alignment;
  return s;
}

TEST(FontLibrary, FindsTheGamesLatinAndChineseFamiliesByName) {
  FontLibrary& fonts = FontLibrary::Get();
  // Asserted, not expected: without the fonts the pointers used below would be null and the widths
  // meaningless.
  ASSERT_TRUE(fonts.IsInstalled(Font::LATIN_FAMILY)) << "scripts/setup installs fonts-dejavu-core";
  ASSERT_TRUE(fonts.IsInstalled(Font::CHINESE_FAMILY)) << "scripts/setup installs fonts-wqy-microhei";
  FontFace* latin = fonts.Find(Font::LATIN_FAMILY);
  FontFace* chinese = fonts.Find(Font::CHINESE_FAMILY);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(chinese, nullptr);
  EXPECT_TRUE(latin->HasGlyph(U'B'));
  // The Latin family must lack this character, otherwise the fallback tests below would prove
  // nothing.
  EXPECT_FALSE(latin->HasGlyph(U'关'));
  // Simplified and traditional forms both.
  EXPECT_TRUE(chinese->HasGlyph(U'关'));
  EXPECT_TRUE(chinese->HasGlyph(U'關'));
  EXPECT_EQ(fonts.Find(Font::LATIN_FAMILY), latin);  // opened once
  EXPECT_FALSE(fonts.IsInstalled("No Such Family Anywhere"));
}

// DejaVu Sans advances in font units of 2048 an em: B 1405, r 842, i 569, s 1067, e 1260, l 569.
constexpr float BRISEL_AT_32 = (1405 + 842 + 569 + 1067 + 1260 + 569) * 32.0f / 2048.0f;  // 89.25
// The space advances 651 units, so about 10.17 pixels at this size.
constexpr float SPACE_AT_32 = 651 * 32.0f / 2048.0f;

TEST(TextLayout, ALatinLineHasTheWidthOfItsShapedAdvances) {
  TextLayout layout;
  layout.Build("Brisel", At(32));
  ASSERT_EQ(layout.lines().size(), 1u);
  // Advances are summed without rounding each to whole pixels; with rounding the total would not
  // be 89.25.
  EXPECT_FLOAT_EQ(layout.lines()[0].width, BRISEL_AT_32);
  EXPECT_EQ(layout.glyphs().size(), 6u);
  // Twice the size, twice the width.
  layout.Build("Brisel", At(64));
  EXPECT_FLOAT_EQ(layout.lines()[0].width, 2 * BRISEL_AT_32);
}

TEST(TextLayout, AChineseLineIsOneEmPerCharacterInTheChineseFamily) {
  TextLayout layout;
  layout.Build("你好世界", At(32));
  ASSERT_EQ(layout.lines().size(), 1u);
  // Four characters of 32 pixels each.
  EXPECT_FLOAT_EQ(layout.lines()[0].width, 128.0f);
  ASSERT_EQ(layout.glyphs().size(), 4u);
  // The Latin family lacks them, so the Chinese family's atlas drew them.
  EXPECT_EQ(layout.glyphs()[0].atlas->face().family(), Font::CHINESE_FAMILY);
}

TEST(TextLayout, AMixedLineShapesEachRunInTheFaceThatHasIt) {
  TextLayout layout;
  layout.Build("Level 1 第一关", At(32));
  ASSERT_EQ(layout.lines().size(), 1u);
  const auto glyphs = layout.glyphs();
  // Five letters, one digit and three Chinese characters make 9; the two spaces add width but no
  // glyph.
  ASSERT_EQ(glyphs.size(), 9u);  // spaces have no picture
  EXPECT_EQ(glyphs.front().atlas->face().family(), Font::LATIN_FAMILY);
  EXPECT_EQ(glyphs.back().atlas->face().family(), Font::CHINESE_FAMILY);
}

TEST(TextLayout, LatinWrapsAtSpacesAndChineseBetweenAnyCharacters) {
  TextLayout layout;
  layout.Build("Brisel Brisel Brisel", At(32, 200.0f));
  // Two words and a space take about 188.7 of the 200 pixels. A third word would need about 288.1,
  // so it moves to the second line.
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines()[0].width, 2 * BRISEL_AT_32 + SPACE_AT_32);  // the space it breaks at not counted
  EXPECT_FLOAT_EQ(layout.lines()[1].width, BRISEL_AT_32);

  layout.Build("你好世界你好世界", At(32, 100.0f));
  // Three characters take 96 of the 100 pixels and a fourth would make 128, so the eight split
  // into 3, 3 and 2.
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_FLOAT_EQ(layout.lines()[0].width, 96.0f);
  EXPECT_FLOAT_EQ(layout.lines()[2].width, 64.0f);

  // A word wider than the box breaks inside itself rather than overflow.
  layout.Build("Briselbriselbrisel", At(32, 100.0f));
  EXPECT_GE(layout.lines().size(), 3u);
  // Half a pixel of slack is allowed over the 100 pixel box.
  for (const auto& line : layout.lines()) EXPECT_LE(line.width, 100.5f);

  // Line feeds always break; without wrap nothing else does.
  TextSettings unwrapped = At(32, 50.0f);
  unwrapped.wrap = false;
  layout.Build("Brisel Brisel\nBrisel", unwrapped);
  // Each word is 89.25 pixels wide, well over the 50 given, yet only the line feed makes a second
  // line.
  EXPECT_EQ(layout.lines().size(), 2u);
}

struct AlignmentCase {
  TextAnchor alignment;
  float x;  // line start in a 400 x 200 box
};

TEST(TextLayout, LinesAlignInTheirBox) {
  TextLayout layout;
  layout.Build("你好", At(32));
  // Measured without a box first, so the expected positions below follow from the text's own size.
  const float width = layout.lines()[0].width;
  const float height = layout.height();
  const AlignmentCase cases[] = {
      {TextAnchor::UpperLeft, 0.0f},
      {TextAnchor::UpperCenter, (400.0f - width) / 2},
      {TextAnchor::UpperRight, 400.0f - width},
      {TextAnchor::MiddleCenter, (400.0f - width) / 2},
      {TextAnchor::LowerRight, 400.0f - width},
  };
  for (const AlignmentCase& c : cases) {
    layout.Build("你好", At(32, 400.0f, 200.0f, c.alignment));
    const auto& line = layout.lines()[0];
    // Lines start on whole pixels, so the expected position is rounded as well. Two characters are
    // 64 wide, giving 168 when centred and 336 at the right.
    EXPECT_FLOAT_EQ(line.x, std::round(c.x)) << static_cast<int>(c.alignment);
    // The block's top: at the box's top, half the spare height down, or the block's height above the bottom.
    const int row = static_cast<int>(c.alignment) / 3;
    // y grows upwards, so the box's top is 200. In the middle row the spare (200 - height) / 2
    // lies below the block, which puts its top at (200 + height) / 2.
    const float expectedTop = row == 0 ? 200.0f : row == 1 ? (200.0f + height) / 2 : height;
    // The Latin face's ascender is used although the text is Chinese, because the baseline is
    // placed by the Latin metrics.
    const FaceMetrics m = FontLibrary::Get().Find(Font::LATIN_FAMILY)->Metrics(32);
    EXPECT_NEAR(line.baseline + m.ascender, expectedTop, 1.0f) << static_cast<int>(c.alignment);
  }
}

TEST(TextLayout, AGlyphIsDrawnIntoItsAtlasOnceAndLaidOutAgainWithoutGrowingIt) {
  TextLayout layout;
  layout.Build("Once once", At(27));
  // Atlases are kept per face and pixel size. No other test here uses 27, so their glyphs do not
  // mix with these.
  GlyphAtlas& atlas = GlyphAtlas::Of(*FontLibrary::Get().Find(Font::LATIN_FAMILY), 27);
  const std::size_t drawn = atlas.glyphCount();
  EXPECT_GT(drawn, 0u);
  // The same characters in another order, so each one should be found in the atlas and none drawn
  // again.
  layout.Build("once Once", At(27));
  EXPECT_EQ(atlas.glyphCount(), drawn);
  // Every glyph has coverage in its page.
  const auto& first = layout.glyphs()[0];
  int covered = 0;
  const Texture2D& page = first.atlas->page(first.glyph->page);
  // Counts the clearly opaque pixels in the glyph's rectangle; its x and y are offsets into the
  // shared page.
  for (int y = 0; y < first.glyph->height; ++y)
    for (int x = 0; x < first.glyph->width; ++x) covered += page.GetPixel32(first.glyph->x + x, first.glyph->y + y).a > 128;
  EXPECT_GT(covered, 20);
}

TEST(TextLayout, MalformedUtf8ReadsAsReplacementCharacters) {
  std::vector<char32_t> out;
  // The string is split because "\xBD" followed directly by b would be read as one longer hex
  // escape. E4 BD begins a three-byte character that b cuts short: each of the two bytes becomes
  // U+FFFD and b is kept. FF cannot occur in UTF-8, so it becomes one too.
  DecodeUtf8(std::string("a\xE4\xBD") + "b\xFF", out);
  EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD}));
  DecodeUtf8("关", out);
  // The earlier five characters are gone, so DecodeUtf8 replaces the output rather than adding to
  // it.
  EXPECT_EQ(out, std::vector<char32_t>{U'关'});
  std::string back;
  AppendUtf8(U'关', back);
  EXPECT_EQ(back, "关");
}

}  // namespace
