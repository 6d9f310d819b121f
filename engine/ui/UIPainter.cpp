/*
 * Software drawing of interface shapes into a 32-bit frame. SetTarget must come first, since the
 * drawing calls work on the pixels, size and clear record it stores. Rectangles, pictures and
 * glyphs go through Span, which turns float rectangles into a clipped pixel range and marks it in
 * the record, and then through Blend one pixel at a time. Triangles take another path and are
 * handed to the rasteriser, which SetTarget points at the same pixels.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/PixelFormat.h"
#include "engine/render/Texture2D.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {

// x / 255 for x in [0, 255 * 255], rounded.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Source over target with coverage a (0..255) of an opaque-alpha frame: the frame stays opaque.
inline void Blend(std::uint32_t& target, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  // Coverage 0 and 255 are the common cases for interface pictures and need no mixing; the second
  // also skips reading the target.
  if (a == 0) return;
  if (a >= 255) {
    target = r | (g << 8) | (b << 16) | 0xFF000000u;
    return;
  }
  const std::uint32_t d = target, inv = 255 - a;
  const std::uint32_t dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF;
  // The weights a and inv add up to 255, so each sum stays within 255 * 255, the range Div255
  // accepts, and no channel spills into its neighbour. White over black at a = 128 gives 255 * 128
  // = 32640, which becomes 128.
  target = Div255(r * a + dr * inv) | (Div255(g * a + dg * inv) << 8) | (Div255(b * a + db * inv) << 16) | 0xFF000000u;
}

inline std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

static_assert(std::endian::native == std::endian::little, "pixel words are read as little-endian r, g, b, a");

}  // namespace

void UIPainter::SetTarget(std::uint32_t* pixels, int width, int height, ColorClearRecord* colorClear) {
  _pixels = pixels;
  _width = width;
  _height = height;
  _written = 0;
  // A record of another size is dropped, because its coordinates would not fit this target;
  // painting then goes on unmarked.
  _colorClear = colorClear != nullptr && colorClear->width() == width && colorClear->height() == height ? colorClear
                                                                                                         : nullptr;
  _raster.SetTarget(pixels, nullptr, width, height, nullptr, _colorClear);
}

bool UIPainter::Span(const Rect& rect, const Rect& clip, int& x0, int& y0, int& x1, int& y1) {
  // Pixel i is covered when its centre i + 0.5 lies in [min, max).
  const float minX = std::max(rect.xMin(), clip.xMin()), maxX = std::min(rect.xMax(), clip.xMax());
  const float minY = std::max(rect.yMin(), clip.yMin()), maxY = std::min(rect.yMax(), clip.yMax());
  // A rectangle from 1.2 to 3.5 gives ceil(0.7) = 1 and ceil(3.0) = 3, so pixels 1 and 2 are
  // covered. A neighbour starting at 3.5 begins at pixel 3, so shared edges leave no gap and blend
  // no pixel twice. The limits against 0 and the target size keep later row indexing inside the
  // buffer.
  x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
  y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  x1 = std::min(_width, static_cast<int>(std::ceil(maxX - 0.5f)));
  y1 = std::min(_height, static_cast<int>(std::ceil(maxY - 0.5f)));
  // On false the caller must draw nothing: the range is empty or there is no target. The end
  // values x1 and y1 are exclusive, hence the minus one when the last pixel is passed to Mark.
  if (_pixels == nullptr || x0 >= x1 || y0 >= y1) return false;
  // Everything a span is handed to may be written.
  if (_colorClear != nullptr) _colorClear->Mark(x0, x1 - 1, y0, y1 - 1);
  return true;
}

void UIPainter::FillRect(const Rect& rect, const Color& color, const Rect& clip) {
  int x0, y0, x1, y1;
  if (!Span(rect, clip, x0, y0, x1, y1)) return;
  // The colour is the same for the whole rectangle, so it is converted once outside the loops.
  const std::uint32_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  if (a == 0) return;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = _pixels + static_cast<std::ptrdiff_t>(y) * _width;
    for (int x = x0; x < x1; ++x) Blend(row[x], r, g, b, a);
  }
  _written += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

void UIPainter::DrawTexels(const Rect& rect, const UITexels& texels, const Rect& uv, const Color& tint,
                           const Rect& clip, const UIRadialFill* radial) {
  // Besides skipping empty pictures, this protects the divisions by the rectangle's size and the
  // clamps to width - 1 and height - 1 below.
  if (texels.pixels == nullptr || texels.width <= 0 || texels.height <= 0 || rect.width <= 0.0f ||
      rect.height <= 0.0f)
    return;
  int x0, y0, x1, y1;
  if (!Span(rect, clip, x0, y0, x1, y1)) return;
  const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f),
              tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
  if (ta <= 0.0f) return;
  // Tint factors in 0..256 so a texel times a factor shifts down by 8.
  const std::uint32_t fr = static_cast<std::uint32_t>(tr * 256.0f), fg = static_cast<std::uint32_t>(tg * 256.0f),
                      fb = static_cast<std::uint32_t>(tb * 256.0f), fa = static_cast<std::uint32_t>(ta * 256.0f);
  // Texels stepped per screen pixel. Half of a 64-texel picture over 16 pixels gives 0.5 * 64 / 16
  // = 2, so with uv.x = 0 the first centre, 0.5 pixels in, reads texel 1.
  const float du = uv.width * static_cast<float>(texels.width) / rect.width;
  const float dv = uv.height * static_cast<float>(texels.height) / rect.height;
  const float u0 = uv.x * static_cast<float>(texels.width), v0 = uv.y * static_cast<float>(texels.height);
  const Vector2 centre = rect.center();
  // A full circle, or no radial fill, gives 360 and skips the angle test for each pixel.
  const float full = radial != nullptr ? std::clamp(radial->amount, 0.0f, 1.0f) * 360.0f : 360.0f;
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    // Sampling is measured from the unclipped rectangle, so clipping cuts the picture without
    // shifting it. The clamp catches rounding at the edges and uv parts that reach outside the
    // picture.
    const int ty = std::clamp(static_cast<int>(v0 + (py - rect.y) * dv), 0, texels.height - 1);
    const Color32* source = texels.pixels + static_cast<std::ptrdiff_t>(ty) * texels.width;
    std::uint32_t* row = _pixels + static_cast<std::ptrdiff_t>(y) * _width;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      if (radial != nullptr && full < 360.0f) {
        // The angle is measured from the start direction, along the fill. With start 90, clockwise
        // and amount 0.25, full is 90: a pixel at 45 degrees gives -45, turned to 45, and is
        // drawn; one at 0 degrees gives 90 and is left out.
        float angle = std::atan2(py - centre.y, px - centre.x) * 57.29578f - radial->startDegrees;
        if (radial->clockwise) angle = -angle;
        // fmod keeps the sign of its input, so two turns are added first to bring negative angles
        // into 0..360.
        angle = std::fmod(angle + 720.0f, 360.0f);
        if (angle >= full) continue;
      }
      const int tx = std::clamp(static_cast<int>(u0 + (px - rect.x) * du), 0, texels.width - 1);
      const Color32 t = source[tx];
      // A full tint factor of 256 leaves the texel byte unchanged (255 * 256 >> 8 = 255), and the
      // tinted alpha serves as the coverage.
      Blend(row[x], (t.r * fr) >> 8, (t.g * fg) >> 8, (t.b * fb) >> 8, (t.a * fa) >> 8);
    }
  }
  _written += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

void UIPainter::DrawGlyph(int x, int y, const AtlasGlyph& glyph, const Texture2D& page, const Color& color,
                          const Rect& clip) {
  if (glyph.width <= 0 || glyph.height <= 0) return;
  int x0, y0, x1, y1;
  const Rect box(static_cast<float>(x), static_cast<float>(y), static_cast<float>(glyph.width),
                 static_cast<float>(glyph.height));
  if (!Span(box, clip, x0, y0, x1, y1)) return;
  const std::uint32_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  if (a == 0) return;
  const Color32* texels = page.data();
  const int pageWidth = page.width();
  for (int row = y0; row < y1; ++row) {
    // Offset by glyph.x - x so that the screen column indexes the atlas row directly: with x = 100
    // and glyph.x = 30, column 100 reads atlas column 30. Glyphs are copied texel for pixel,
    // without scaling.
    const Color32* source = texels + static_cast<std::ptrdiff_t>(glyph.y + row - y) * pageWidth + glyph.x - x;
    std::uint32_t* target = _pixels + static_cast<std::ptrdiff_t>(row) * _width;
    for (int col = x0; col < x1; ++col) {
      // The atlas supplies shape through its alpha channel alone; the colour comes from the
      // caller. Coverage 128 with colour alpha 128 blends at 64.
      const std::uint32_t coverage = source[col].a;
      if (coverage != 0) Blend(target[col], r, g, b, Div255(coverage * a));
    }
  }
  _written += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

void UIPainter::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                              const UITexels& texels, const Color& tint) {
  if (_pixels == nullptr) return;
  RasterState state;
  state.color = tint;
  state.varyingColor = true;
  state.blend = true;
  state.depthWrite = false;
  state.nearZ = -1.0e30f;
  state.texture.pixels = reinterpret_cast<const std::uint8_t*>(texels.pixels);
  state.texture.width = texels.width;
  state.texture.height = texels.height;
  state.texture.repeat = false;
  const int count = static_cast<int>(vertices.size());
  // One or two leftover indices are ignored, so 7 indices draw two triangles. Comparing t + 2 with
  // the size avoids the unsigned wrap that size - 2 would have on a short list.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // An index outside the vertex list drops its own triangle and the rest are still drawn.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    _raster.DrawTriangle(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)],
                         vertices[static_cast<std::size_t>(c)], state);
  }
}

}  // namespace engine
