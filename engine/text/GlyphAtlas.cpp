/*
 * Draws glyphs with FreeType into texture pages and remembers where each one lies. Glyph answers
 * from _glyphs or calls Draw, which renders the glyph, has Reserve find room and copies the
 * coverage into alpha. Only the last page takes new glyphs, and nothing is moved or removed, so
 * positions handed out stay valid.
 */
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <utility>

#include "engine/text/FontLibrary.h"

namespace engine {

namespace {
constexpr int PADDING = 1;  // clear texels around each glyph, so sampling never bleeds into a neighbour
}

GlyphAtlas& GlyphAtlas::Of(FontFace& face, int pixelSize) {
  static std::map<std::pair<const FontFace*, int>, std::unique_ptr<GlyphAtlas>> atlases;
  pixelSize = std::max(1, pixelSize);
  auto& slot = atlases[{&face, pixelSize}];
  if (!slot) slot.reset(new GlyphAtlas(face, pixelSize));
  return *slot;
}

const AtlasGlyph& GlyphAtlas::Glyph(std::uint32_t glyphIndex) {
  const auto found = _glyphs.find(glyphIndex);
  if (found != _glyphs.end()) return found->second;
  // Failed and blank glyphs are stored as well, so they are not tried again. References into an
  // unordered_map survive later insertions, which lets layouts keep pointers to the result.
  return _glyphs.emplace(glyphIndex, Draw(glyphIndex)).first->second;
}

bool GlyphAtlas::Reserve(int width, int height, AtlasGlyph& out) {
  // Padding is added on the left and bottom only; a neighbour's own padding separates the other
  // sides. Two glyphs 10 wide on a new page land at x = 1 and x = 12.
  const int w = width + PADDING, h = height + PADDING;
  if (w > PAGE_SIZE || h > PAGE_SIZE) return false;
  if (_pages.empty() || _shelfX + w > PAGE_SIZE) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_pages.empty() || _shelfY + h > PAGE_SIZE) {
    auto page = std::make_unique<Texture2D>(PAGE_SIZE, PAGE_SIZE);
    page->name = "GlyphAtlas";
    for (Color32& texel : page->pixels()) texel = Color32(255, 255, 255, 0);
    _pages.push_back(std::move(page));
    _shelfX = _shelfY = _shelfHeight = 0;
  }
  out.page = static_cast<int>(_pages.size()) - 1;
  out.x = _shelfX + PADDING;
  out.y = _shelfY + PADDING;
  out.width = width;
  out.height = height;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

AtlasGlyph GlyphAtlas::Draw(std::uint32_t glyphIndex) {
  AtlasGlyph glyph;
  FT_Face face = static_cast<FT_Face>(_face->ftFace(_pixelSize));
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  glyph.left = static_cast<float>(face->glyph->bitmap_left);
  // bitmap_top is the height of the picture's top above the baseline, so 12 with 15 rows gives a
  // bottom of -3.
  glyph.bottom = static_cast<float>(face->glyph->bitmap_top - height);
  if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !Reserve(width, height, glyph)) {
    glyph.width = glyph.height = 0;
    return glyph;
  }
  Texture2D& page = *_pages[static_cast<std::size_t>(glyph.page)];
  std::vector<Color32>& texels = page.pixels();
  for (int row = 0; row < height; ++row) {
    // FreeType's rows run top down; the atlas's bottom up.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    // With glyph.y = 1 and height = 12, row 0 goes to y = 12 and row 11 to y = 1.
    const int y = glyph.y + height - 1 - row;
    Color32* target = &texels[static_cast<std::size_t>(y) * PAGE_SIZE + static_cast<std::size_t>(glyph.x)];
    for (int x = 0; x < width; ++x) target[x].a = source[x];
  }
  page.Apply();
  return glyph;
}

}  // namespace engine
