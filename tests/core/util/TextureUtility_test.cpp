/*
 * Checks sample pixels of a generated circle for its colour inside and transparent black outside.
 */
#include "core/util/TextureUtility.h"

#include "support/EngineTest.h"

namespace {

TEST(TextureUtilityTest, ACircleOfTheColourOnTransparentBlack) {
  const Color red(1.0f, 0.0f, 0.0f, 1.0f);
  const auto texture = Keelset::TextureUtility::CreateCircleTexture(8, red);
  ASSERT_EQ(texture->width(), 8);
  ASSERT_EQ(texture->height(), 8);
  // Inside when (4 - r)^2 + (4 - c)^2 < 16.
  struct Case {
    int row, column;
    bool inside;
  };
  // Row 1, column 4 gives 9 + 0, inside; row 0 gives 16, which is not below 16, so the rim lies
  // outside.
  for (const Case& c : {Case{4, 4, true}, Case{1, 4, true}, Case{0, 4, false}, Case{4, 7, true}, Case{4, 0, false},
                        Case{1, 1, false}, Case{2, 2, true}, Case{7, 7, false}}) {
    const Color pixel = texture->GetPixel(c.column, c.row);
    EXPECT_EQ(pixel, c.inside ? red : Color(0, 0, 0, 0)) << c.row << "," << c.column;
  }
}

}  // namespace
