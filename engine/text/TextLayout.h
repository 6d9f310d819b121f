#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

class GlyphAtlas;
struct AtlasGlyph;

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// How a text is laid out: all lengths in pixels.
struct TextSettings {
  const Font* font = nullptr;  // none: Font::Default()
  FontStyle style = FontStyle::Normal;
  int pixelSize = 16;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // break lines wider than the box; otherwise they run past it
  float width = 0.0f;          // the box the text is aligned in
  float height = 0.0f;
  float lineSpacing = 1.0f;    // times the font's line height

  bool operator==(const TextSettings&) const = default;
};

// One glyph's picture placed in the box: its bottom-left corner in pixels from the box's bottom-left.
struct PlacedGlyph {
  GlyphAtlas* atlas = nullptr;
  const AtlasGlyph* glyph = nullptr;
  float x = 0.0f, y = 0.0f;
};

// Shapes a UTF-8 text with HarfBuzz (each run in the face that has its characters), breaks it into lines at
// spaces, between Chinese characters and at line feeds, and aligns the lines in the box. Its buffers are kept,
// so laying out a text again allocates only when it is longer than any before.
class TextLayout {
 public:
  struct Line {
    int firstGlyph = 0, glyphCount = 0;
    float width = 0.0f;
    float x = 0.0f;         // the pen's start, after alignment
    float baseline = 0.0f;  // from the box's bottom
  };

  void Build(std::string_view utf8, const TextSettings& settings);

  std::span<const PlacedGlyph> glyphs() const { return _placed; }
  std::span<const Line> lines() const { return _lines; }
  // The widest line and the height of all lines, unwrapped width for the preferred width.
  float width() const { return _width; }
  float height() const { return _height; }
  float preferredWidth() const { return _preferredWidth; }
  float lineHeight() const { return _lineHeight; }

 private:
  struct Shaped {
    GlyphAtlas* atlas;
    std::uint32_t glyphIndex;
    int cluster;       // the index of its first character
    float advance;
    float offsetX, offsetY;
  };
  void Shape(const TextSettings& settings, const Font& font);
  void BreakLines(const TextSettings& settings);

  std::vector<char32_t> _chars;
  std::vector<Shaped> _shaped;
  std::vector<PlacedGlyph> _placed;
  std::vector<Line> _lines;
  void* _buffer = nullptr;  // the HarfBuzz buffer, reused
  float _width = 0.0f, _height = 0.0f, _preferredWidth = 0.0f, _lineHeight = 0.0f;

 public:
  TextLayout() = default;
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
};

// UTF-8 to code points; malformed bytes read as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
// Appends one code point as UTF-8.
void AppendUtf8(char32_t codepoint, std::string& out);

}  // namespace engine
