/*
 * Finds a font file for a family and style through fontconfig, opens it with FreeType and pairs it
 * with a HarfBuzz font. Find looks through its remembered answers first, then runs Match and hands
 * the file to Open, which reuses a face or adds one to _faces. Entries hold plain pointers to
 * faces that _faces owns, so faces stay until the library itself goes. A face has one current
 * size, and each accessor that depends on size sets it first.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

FT_Face Face(void* handle) { return static_cast<FT_Face>(handle); }

// 26.6 fixed point to pixels.
float Px(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// The HarfBuzz font holds its own reference to the FreeType face, so the face is freed only once
// both releases have run.
FontFace::~FontFace() {
  if (_hbFont != nullptr) hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
  if (_ftFace != nullptr) FT_Done_Face(Face(_ftFace));
}

bool FontFace::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(Face(_ftFace), codepoint) != 0; }

void FontFace::SetSize(int pixelSize) {
  // _pixelSize starts at 0 and sizes are clamped to at least 1, so the first call gets past the
  // equality test and really sizes the face.
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize == _pixelSize) return;
  FT_Face face = Face(_ftFace);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 && face->num_fixed_sizes > 0)
    FT_Select_Size(face, 0);  // a bitmap-only face has fixed sizes
  _pixelSize = pixelSize;
  // HarfBuzz keeps the scale it took from the FreeType face; without this call it would go on
  // shaping at the previous size.
  hb_ft_font_changed(static_cast<hb_font_t*>(_hbFont));
}

void* FontFace::ftFace(int pixelSize) {
  SetSize(pixelSize);
  return _ftFace;
}

void* FontFace::hbFont(int pixelSize) {
  SetSize(pixelSize);
  return _hbFont;
}

FaceMetrics FontFace::Metrics(int pixelSize) {
  SetSize(pixelSize);
  const FT_Size_Metrics& m = Face(_ftFace)->size->metrics;
  FaceMetrics metrics;
  metrics.ascender = Px(m.ascender);
  metrics.descender = Px(m.descender);
  metrics.lineHeight = Px(m.height);
  // A face may report no line height. Ascent and descent then replace it, as in 15 - (-4) = 19
  // pixels, and failing that the pixel size does.
  if (metrics.lineHeight <= 0.0f) metrics.lineHeight = metrics.ascender - metrics.descender;
  if (metrics.lineHeight <= 0.0f) metrics.lineHeight = static_cast<float>(pixelSize);
  return metrics;
}

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library ft = nullptr;
  if (FT_Init_FreeType(&ft) != 0) Log::Error("FontLibrary: FreeType did not start; no text is drawn");
  _ft = ft;
  FcInit();
}

FontLibrary::~FontLibrary() {
  // Faces must be released while the FreeType library still exists, since FT_Done_FreeType
  // destroys any that are left.
  _faces.clear();
  if (_ft != nullptr) FT_Done_FreeType(static_cast<FT_Library>(_ft));
}

FontFace* FontLibrary::Open(const std::string& file, int index, const std::string& family, bool bold, bool italic) {
  for (const auto& face : _faces)
    if (face->_file == file && face->_bold == bold && face->_italic == italic) return face.get();
  FT_Face ftFace = nullptr;
  if (_ft == nullptr || FT_New_Face(static_cast<FT_Library>(_ft), file.c_str(), index, &ftFace) != 0) {
    Log::Error("FontLibrary: cannot open the font file " + file);
    return nullptr;
  }
  auto face = std::unique_ptr<FontFace>(new FontFace());
  face->_family = family;
  face->_file = file;
  face->_bold = bold;
  face->_italic = italic;
  face->_ftFace = ftFace;
  face->_hbFont = hb_ft_font_create_referenced(ftFace);
  face->SetSize(16);
  _faces.push_back(std::move(face));
  return _faces.back().get();
}

namespace {

// fontconfig's best match for the family and style; the matched family's name comes back in matchedFamily.
bool Match(std::string_view family, bool bold, bool italic, std::string& file, int& index, std::string& matchedFamily) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions: the first applies the configured aliases and rules,
  // the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* path = nullptr;
  FcChar8* matched = nullptr;
  int faceIndex = 0;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    // Strings got from the pattern belong to it, so they are copied before match is destroyed.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
    index = faceIndex;
    matchedFamily.clear();
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
      matchedFamily = reinterpret_cast<const char*>(matched);
  }
  FcPatternDestroy(match);
  return found;
}

bool SameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool FontLibrary::IsInstalled(std::string_view family) {
  std::string file, matched;
  int index = 0;
  // fontconfig answers with a nearest font even for an unknown family, so a match alone proves
  // nothing and the names are compared.
  return Match(family, false, false, file, index, matched) && SameFamily(matched, family);
}

FontFace* FontLibrary::Find(std::string_view family, bool bold, bool italic) {
  for (const Entry& entry : _entries)
    if (entry.bold == bold && entry.italic == italic && entry.family == family) return entry.face;
  std::string file, matched;
  int index = 0;
  FontFace* face = nullptr;
  if (Match(family, bold, italic, file, index, matched)) {
    if (!SameFamily(matched, family))
      Log::Error("FontLibrary: the font family \"" + std::string(family) + "\" is not installed; \"" + matched +
                 "\" stands in (scripts/setup installs the game's fonts)");
    face = Open(file, index, matched, bold, italic);
  } else {
    Log::Error("FontLibrary: no font is installed; no text is drawn");
  }
  // A null answer is remembered too, so the search and its error message happen once for each
  // family and style.
  _entries.push_back({std::string(family), bold, italic, face});
  return face;
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a block while it parses its own configuration files; nothing of ours is hidden by this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
