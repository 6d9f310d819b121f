#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Rasterizer.h"

namespace engine {

struct AtlasGlyph;
class Texture2D;

// Texels a picture is drawn from: r, g, b, a bytes, rows from the bottom up.
struct UITexels {
  const Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// A part of a circle a filled image shows: from startDegrees (0 = right, counter-clockwise) through
// amount x 360 degrees, clockwise or not.
struct UIRadialFill {
  float startDegrees = 90.0f;
  float amount = 1.0f;
  bool clockwise = true;
};

// Draws the interface over a finished frame: filled and textured rectangles, glyphs and triangle lists,
// alpha blended, each clipped to a screen rectangle. Pixel centres decide coverage, as in the rasteriser.
class UIPainter {
 public:
  // With `colorClear` (a record of the target's size), everything painted is marked in it.
  void SetTarget(std::uint32_t* pixels, int width, int height, ColorClearRecord* colorClear = nullptr);
  int width() const { return _width; }
  int height() const { return _height; }

  void FillRect(const Rect& rect, const Color& color, const Rect& clip);
  // uv is the normalised part of the texels stretched over rect; nearest texel.
  void DrawTexels(const Rect& rect, const UITexels& texels, const Rect& uv, const Color& tint, const Rect& clip,
                  const UIRadialFill* radial = nullptr);
  // A glyph picture with its bottom-left corner at whole pixel (x, y).
  void DrawGlyph(int x, int y, const AtlasGlyph& glyph, const Texture2D& page, const Color& color, const Rect& clip);
  // Screen-space triangles (a graphic's own mesh), blended without depth.
  void DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices, const UITexels& texels,
                     const Color& tint);

  // Since the target was set.
  std::uint64_t pixelsWritten() const { return _written; }

 private:
  // The pixels rect covers inside clip, marked as written when there are any.
  bool Span(const Rect& rect, const Rect& clip, int& x0, int& y0, int& x1, int& y1);

  std::uint32_t* _pixels = nullptr;
  int _width = 0;
  int _height = 0;
  std::uint64_t _written = 0;
  Rasterizer _raster;
  ColorClearRecord* _colorClear = nullptr;
};

}  // namespace engine
