/*
 * Converts colours between float channels, bytes, HSV and text. Every float-to-byte path ends in
 * ToByte, which rounds and then saturates. The HSV pair splits the hue circle into six sectors,
 * and both directions must agree on their order.
 */
#include "engine/math/Color.h"

#include <ostream>

#include "engine/math/MathText.h"

namespace engine {

namespace {

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(value), 0, 255)); }

}  // namespace

Color32::Color32(const Color& c)
    : r(ToByte(Mathf::Clamp01(c.r) * 255.0f)),
      g(ToByte(Mathf::Clamp01(c.g) * 255.0f)),
      b(ToByte(Mathf::Clamp01(c.b) * 255.0f)),
      a(ToByte(Mathf::Clamp01(c.a) * 255.0f)) {}

// Interpolates in float so that overshoot reaches ToByte intact: 100 to 200 at t = 2 gives 300,
// stored as 255.
Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return ToByte(Mathf::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), t));
  };
  return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
  const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = max - min;
  v = max;
  // Black has no saturation; the test also avoids dividing by zero.
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  // The largest channel picks the third of the circle, and the difference of the other two gives
  // the offset within it. Magenta has sector -1, so h = -1/6, wrapped below to 5/6.
  if (max == rgb.r) {
    sector = (rgb.g - rgb.b) / delta;
  } else if (max == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
  if (h < 0.0f) h += 1.0f;
  // Adding 1 to a tiny negative hue can round to exactly 1, which is the same hue as 0.
  if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result(v, v, v);
  if (s > 0.0f) {
    const float scaled = (h - std::floor(h)) * 6.0f;
    // The wrapped hue can round up to 1, making scaled 6; the clamp keeps that in the last sector,
    // where f = 1 still yields red.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(scaled), 0, 5);
    const float f = scaled - static_cast<float>(sector);
    // p is the lowest channel, q falls across a sector and t rises. Hue 0.25 with s = v = 1 gives
    // sector 1, f = 0.5 and the colour (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0:
        result = {v, t, p};
        break;
      case 1:
        result = {q, v, p};
        break;
      case 2:
        result = {p, v, t};
        break;
      case 3:
        result = {p, q, v};
        break;
      case 4:
        result = {t, p, v};
        break;
      default:
        result = {v, p, q};
        break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

std::string ToString(const Color& c, int decimals) { return "RGBA" + math_text::Tuple({c.r, c.g, c.b, c.a}, decimals); }

std::string ToString(const Color32& c) {
  // std::to_string promotes the byte to int, so it prints as a number and not as a character.
  return "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << ToString(c); }
std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << ToString(c); }

}  // namespace engine
