#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class FontFace;

// Where one glyph's picture lies in its atlas and how it sits on the pen (pixels, y up).
struct AtlasGlyph {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // texels, rows from the bottom up
  float left = 0.0f;    // from the pen to the picture's left edge
  float bottom = 0.0f;  // from the baseline to the picture's bottom edge
};

// The glyph pictures of one face at one pixel size, drawn once each when first asked for and kept in pages of
// white texels whose alpha is the glyph's coverage (so the world renderer can draw 3D text from them too).
class GlyphAtlas {
 public:
  static constexpr int PAGE_SIZE = 1024;

  // The atlas of the face at the size, made on first use and kept for the process.
  static GlyphAtlas& Of(FontFace& face, int pixelSize);

  FontFace& face() const { return *_face; }
  int pixelSize() const { return _pixelSize; }
  // Draws the glyph on first use; a glyph FreeType cannot draw gets an empty picture.
  const AtlasGlyph& Glyph(std::uint32_t glyphIndex);
  const Texture2D& page(int index) const { return *_pages[static_cast<std::size_t>(index)]; }
  int pageCount() const { return static_cast<int>(_pages.size()); }
  // Glyphs drawn so far.
  std::size_t glyphCount() const { return _glyphs.size(); }

 private:
  GlyphAtlas(FontFace& face, int pixelSize) : _face(&face), _pixelSize(pixelSize) {}
  AtlasGlyph Draw(std::uint32_t glyphIndex);
  bool Reserve(int width, int height, AtlasGlyph& out);

  FontFace* _face;
  int _pixelSize;
  std::unordered_map<std::uint32_t, AtlasGlyph> _glyphs;
  std::vector<std::unique_ptr<Texture2D>> _pages;
  // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

}  // namespace engine
