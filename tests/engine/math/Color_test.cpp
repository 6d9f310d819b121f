/*
 * Checks the float colour and its byte counterpart, Color32, along with conversion between them,
 * blending, HSV and text output. Float channels may leave the range 0 to 1 during arithmetic;
 * clamping happens on conversion to bytes and in the blends that limit t. Byte results round to
 * the nearest value, with ties going to even. Alpha takes part in arithmetic and blending but is
 * left alone by the gamma conversions.
 */
#include "engine/math/Color.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathColor, DefaultsAreOpaque) {
  EXPECT_TRUE(Near(Color(), {0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(Color(0.1f, 0.2f, 0.3f), {0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(Color32(), Color32(0, 0, 0, 255));
  EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(MathColor, ToBytesClampsAndRounds) {
  struct Case {
    float channel;
    int byte;
  };
  // Each channel is clamped, scaled by 255 and rounded: 0.499 gives 127.245 and so 127, 0.002
  // gives 0.51 and so 1, and 0.001 gives 0.255 and so 0. Truncation would fail the 0.002 row.
  const Case cases[] = {{0.0f, 0},     {1.0f, 255}, {-0.2f, 0},
                        {1.7f, 255},   {0.2f, 51},  {0.5f, 128} /* 127.5 ties to even */,
                        {0.499f, 127}, {0.002f, 1}, {0.001f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    const Color32 bytes(Color(c.channel, c.channel, c.channel, c.channel));
    EXPECT_EQ(bytes.r, c.byte);
    EXPECT_EQ(bytes.a, c.byte);
  }
}

TEST(MathColor, BytesToFloatsAndBack) {
  // Walks through every byte value, with green running the other way, so that a channel mix-up
  // shows as well as a rounding loss.
  for (int v = 0; v <= 255; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    const Color32 original(byte, static_cast<std::uint8_t>(255 - v), byte, 255);
    ASSERT_EQ(Color32(Color(original)), original);
  }
  EXPECT_TRUE(Near(Color(Color32(51, 0, 255, 102)), {0.2f, 0.0f, 1.0f, 0.4f}));
}

TEST(MathColor, ArithmeticCoversAllChannels) {
  const Color a(0.2f, 0.4f, 0.6f, 0.8f);
  // Sums above 1 are kept as they are; a clamp here would turn 1.2 and 1.6 into 1.
  EXPECT_TRUE(Near(a + a, {0.4f, 0.8f, 1.2f, 1.6f}));
  EXPECT_TRUE(Near(a - a, {0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(a * Color(0.5f, 1.0f, 0.0f, 0.5f), {0.1f, 0.4f, 0.0f, 0.4f}));
  EXPECT_TRUE(Near(a * 0.5f, {0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_TRUE(Near(2.0f * a, a / 0.5f));
  EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1.0f}));
  EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 3.0f), Color::white));
  EXPECT_TRUE(Near(Color::LerpUnclamped(Color::clear, Color::white, 2.0f), {2.0f, 2.0f, 2.0f, 2.0f}));
  // Halfway to 255 is 127.5, which rounds to the even 128.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 7.0f), Color32(255, 100, 10, 255));
  // At t = 2 red would be 300 and green -100. Both must saturate to 255 and 0, since wrapping in a
  // byte would give unrelated colours.
  EXPECT_EQ(Color32::LerpUnclamped(Color32(100, 100, 100, 100), Color32(200, 0, 100, 100), 2.0f),
            Color32(255, 0, 100, 100));
}

TEST(MathColor, HueSaturationValue) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn, with red at 0. Greys have no hue and report 0. In the last
  // row the maximum is 0.4 and the spread 0.3, so saturation is 0.3 / 0.4 = 0.75 and hue is (2 +
  // (0.1 - 0.25) / 0.3) / 6 = 0.25.
  const Case cases[] = {
      {Color::red, 0.0f, 1.0f, 1.0f},
      {Color::green, 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue, 2.0f / 3.0f, 1.0f, 1.0f},
      {Color::yellow, 1.0f / 6.0f, 1.0f, 1.0f},
      {Color::magenta, 5.0f / 6.0f, 1.0f, 1.0f},
      {Color::gray, 0.0f, 0.0f, 0.5f},
      {Color::black, 0.0f, 0.0f, 0.0f},
      {{0.5f, 0.25f, 0.25f}, 0.0f, 0.5f, 0.5f},
      {{0.25f, 0.4f, 0.1f}, 0.25f, 0.75f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.rgb));
    // Starting at -1, outside the expected values, reveals an output that was never written, which
    // matters for grey and black.
    float h = -1.0f, s = -1.0f, v = -1.0f;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_TRUE(Near(h, c.h));
    EXPECT_TRUE(Near(s, c.s));
    EXPECT_TRUE(Near(v, c.v));
    EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb));
  }
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red));  // hue wraps
  EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.0f, 2.0f), {2.0f, 2.0f, 2.0f, 1.0f}));
  // Values above 1 survive by default; passing false as the last argument limits them to 1.
  EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::white));
}

TEST(MathColor, DerivedValues) {
  EXPECT_TRUE(Near(Color::white.grayscale(), 1.0f));
  EXPECT_TRUE(Near(Color::red.grayscale(), 0.299f));
  EXPECT_TRUE(Near(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f));
  const Color mid(0.5f, 0.5f, 0.5f, 0.5f);
  // Only the colour channels are converted. Alpha stays at 0.5 in both directions.
  EXPECT_TRUE(Near(mid.linear(), {0.214041f, 0.214041f, 0.214041f, 0.5f}));
  EXPECT_TRUE(Near(mid.linear().gamma(), mid));
}

TEST(MathColor, TextForm) {
  EXPECT_EQ(ToString(Color::red), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(ToString(Color(0.25f, 0.5f, 0.125f, 0.0f)), "RGBA(0.250, 0.500, 0.125, 0.000)");
  // The byte channels must print as numbers; streaming a std::uint8_t directly would print a
  // character.
  EXPECT_EQ(ToString(Color32(255, 0, 7, 128)), "RGBA(255, 0, 7, 128)");
}

}  // namespace
}  // namespace engine
