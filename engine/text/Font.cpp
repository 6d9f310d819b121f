/*
 * Turns a font's family names and a style into opened faces, asking the shared FontLibrary on each
 * call. FaceFor starts from PrimaryFace and goes to the fallbacks only for a character the primary
 * face lacks.
 */
#include "engine/text/Font.h"

#include "engine/text/FontLibrary.h"

namespace engine {

const Font& Font::Default() {
  static const Font* font = [] {
    auto* f = new Font();  // lives for the process, like the faces it names
    f->name = "Default";
    return f;
  }();
  return *font;
}

FontFace* Font::PrimaryFace(FontStyle style) const {
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  return FontLibrary::Get().Find(family, bold, italic);
}

FontFace* Font::FaceFor(char32_t codepoint, FontStyle style) const {
  FontFace* primary = PrimaryFace(style);
  if (primary == nullptr || primary->HasGlyph(codepoint)) return primary;
  // Fallbacks take the bold part of the style but not the italic one, so BoldAndItalic asks them
  // for bold upright.
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  for (const std::string& fallback : fallbackFamilies)
    if (FontFace* face = FontLibrary::Get().Find(fallback, bold, false); face != nullptr && face->HasGlyph(codepoint))
      return face;
  return primary;
}

}  // namespace engine
