/*
 * Turns UTF-8 text into glyph pictures placed in a box. Build runs the stages in a fixed order:
 * DecodeUtf8 fills _chars, Shape turns them into _shaped, BreakLines groups those into _lines, and
 * Build then aligns the lines and fills _placed. Each glyph's cluster indexes _chars, which is how
 * line breaking finds the character behind a glyph. The next Build overwrites these vectors, so
 * spans taken from a layout last only until then.
 */
#include "engine/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// A lead byte gives the number of continuation bytes and the top bits, and each continuation byte
// adds six more: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D. A bad sequence yields U+FFFD and moves
// on by one byte only, so a valid character right after it is not swallowed.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = s[i];
    int extra = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead >> 5) == 0x6) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead >> 4) == 0xE) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead >> 3) == 0x1E) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char next = s[i + static_cast<std::size_t>(k)];
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // The least value rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
    // values past 0x10FFFF are not characters either.
    if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

namespace {

// Characters between which a line may break without a space: the Chinese, Japanese and Korean scripts and
// their punctuation.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

TextLayout::~TextLayout() {
  if (_buffer != nullptr) hb_buffer_destroy(static_cast<hb_buffer_t*>(_buffer));
}

void TextLayout::Shape(const TextSettings& settings, const Font& font) {
  _shaped.clear();
  if (_buffer == nullptr) _buffer = hb_buffer_create();
  auto* buffer = static_cast<hb_buffer_t*>(_buffer);
  const int count = static_cast<int>(_chars.size());
  for (int start = 0; start < count;) {
    if (_chars[static_cast<std::size_t>(start)] == U'\n') {
      // A null atlas marks a line feed. Characters without a face add no glyph at all, so
      // BreakLines can rely on the mark.
      _shaped.push_back({nullptr, 0, start, 0.0f, 0.0f, 0.0f});
      ++start;
      continue;
    }
    // A run: the characters one face draws, up to a line feed.
    FontFace* face = font.FaceFor(_chars[static_cast<std::size_t>(start)], settings.style);
    int end = start + 1;
    while (end < count && _chars[static_cast<std::size_t>(end)] != U'\n' &&
           font.FaceFor(_chars[static_cast<std::size_t>(end)], settings.style) == face)
      ++end;
    if (face == nullptr) {
      start = end;
      continue;
    }
    GlyphAtlas& atlas = GlyphAtlas::Of(*face, settings.pixelSize);
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole text with the run as a window, so it sees the characters around the
    // run, and its clusters count from the start of _chars, not of the run.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(_chars.data()), count,
                        static_cast<unsigned>(start), end - start);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(static_cast<hb_font_t*>(face->hbFont(settings.pixelSize)), buffer, nullptr, 0);
    unsigned length = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &length);
    for (unsigned i = 0; i < length; ++i)
      _shaped.push_back({&atlas, info[i].codepoint, static_cast<int>(info[i].cluster),
                         static_cast<float>(position[i].x_advance) / 64.0f,
                         static_cast<float>(position[i].x_offset) / 64.0f,
                         static_cast<float>(position[i].y_offset) / 64.0f});
    start = end;
  }
}

// Walks the glyphs once, summing advances in pen, and closes a line at a line feed or when the
// next visible glyph would pass the width. With advances of 10 and a width of 80, "hello brave"
// overflows at the a: the line ends after the space, measures 50 without it, and b and r move on
// with pen at 20.
void TextLayout::BreakLines(const TextSettings& settings) {
  _lines.clear();
  const bool wrap = settings.wrap && settings.width > 0.0f;
  Line line;
  float pen = 0.0f;
  int lastBreak = -1;  // the glyph after which the current line may end
  _preferredWidth = 0.0f;
  float unwrapped = 0.0f;
  auto charAt = [&](int glyph) { return _chars[static_cast<std::size_t>(_shaped[static_cast<std::size_t>(glyph)].cluster)]; };
  // The width of a line without the spaces it ends on.
  auto widthOf = [&](int first, int last) {
    float w = 0.0f, trimmed = 0.0f;
    for (int g = first; g < last; ++g) {
      w += _shaped[static_cast<std::size_t>(g)].advance;
      if (!IsSpace(charAt(g))) trimmed = w;
    }
    return trimmed;
  };
  auto close = [&](int end) {
    line.glyphCount = end - line.firstGlyph;
    line.width = widthOf(line.firstGlyph, end);
    _lines.push_back(line);
    line = Line();
    line.firstGlyph = end;
    pen = 0.0f;
    lastBreak = -1;
  };
  const int count = static_cast<int>(_shaped.size());
  for (int g = 0; g < count; ++g) {
    const Shaped& s = _shaped[static_cast<std::size_t>(g)];
    if (s.atlas == nullptr) {  // a line feed
      _preferredWidth = std::max(_preferredWidth, unwrapped);
      unwrapped = 0.0f;
      close(g);
      // The next line starts past the mark, so no line contains a glyph with a null atlas and
      // Build can use s.atlas unchecked.
      line.firstGlyph = g + 1;
      continue;
    }
    const char32_t c = charAt(g);
    unwrapped += s.advance;
    // Spaces may hang over the edge, as they are trimmed from the line's width. The 0.01 absorbs
    // rounding in the summed advances, and g > line.firstGlyph keeps at least one glyph on a
    // wrapped line however narrow the box is.
    if (wrap && !IsSpace(c) && pen + s.advance > settings.width + 0.01f && g > line.firstGlyph) {
      // Chinese breaks before any character; Latin after its last space, or mid-word when a word is wider
      // than the box.
      const bool ideographBreak = IsIdeographic(c) || IsIdeographic(charAt(g - 1));
      const int end = ideographBreak || lastBreak < 0 ? g : lastBreak + 1;
      close(end);
      // The glyphs carried to the new line.
      for (int k = end; k < g; ++k) pen += _shaped[static_cast<std::size_t>(k)].advance;
      for (int k = end; k < g; ++k)
        if (IsSpace(charAt(k)) || IsIdeographic(charAt(k))) lastBreak = k;
    }
    pen += s.advance;
    if (IsSpace(c) || IsIdeographic(c)) lastBreak = g;
  }
  _preferredWidth = std::max(_preferredWidth, unwrapped);
  // Runs even with no glyphs left, so empty text has one empty line and text ending in a line feed
  // gets one more.
  close(count);
}

void TextLayout::Build(std::string_view utf8, const TextSettings& settings) {
  const Font& font = settings.font != nullptr ? *settings.font : Font::Default();
  DecodeUtf8(utf8, _chars);
  Shape(settings, font);
  BreakLines(settings);
  _placed.clear();
  FontFace* primary = font.PrimaryFace(settings.style);
  const FaceMetrics metrics = primary != nullptr ? primary->Metrics(settings.pixelSize) : FaceMetrics{};
  _lineHeight = metrics.lineHeight * settings.lineSpacing;
  const int lineCount = static_cast<int>(_lines.size());
  // The first line's ascent and the last line's descent bound the block, with line pitch between.
  const float blockHeight =
      lineCount == 0 ? 0.0f : metrics.ascender - metrics.descender + _lineHeight * static_cast<float>(lineCount - 1);
  _height = blockHeight;
  _width = 0.0f;
  // Anchors count across three columns, then down three rows: MiddleRight = 5 is column 2, row 1.
  // With y up, a block 40 high centred in a box of 100 has its top at 70; ascender 15, descender
  // -5 and pitch 20 then put the baselines at 55 and 35.
  const int column = static_cast<int>(settings.alignment) % 3, row = static_cast<int>(settings.alignment) / 3;
  const float top = row == 0   ? settings.height
                    : row == 1 ? (settings.height + blockHeight) * 0.5f
                               : blockHeight;
  for (int i = 0; i < lineCount; ++i) {
    Line& line = _lines[static_cast<std::size_t>(i)];
    _width = std::max(_width, line.width);
    line.x = column == 0 ? 0.0f : column == 1 ? (settings.width - line.width) * 0.5f : settings.width - line.width;
    line.x = std::round(line.x);
    line.baseline = std::round(top - metrics.ascender - _lineHeight * static_cast<float>(i));
    // The pen keeps its fractions and only the placed picture is rounded, so rounding errors do
    // not add up along the line.
    float pen = line.x;
    for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      const Shaped& s = _shaped[static_cast<std::size_t>(g)];
      const AtlasGlyph& glyph = s.atlas->Glyph(s.glyphIndex);
      if (glyph.width > 0)
        _placed.push_back({s.atlas, &glyph, std::round(pen + s.offsetX + glyph.left),
                           line.baseline + s.offsetY + glyph.bottom});
      pen += s.advance;
    }
  }
}

}  // namespace engine
