#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class FontFace;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A font as labels name it: an installed family, and the families that stand in for characters it lacks.
// Data form: {"type": "Font", "family": "DejaVu Sans", "fallbackFamilies": ["WenQuanYi Micro Hei"]}
class Font final : public Asset {
 public:
  static constexpr const char* LATIN_FAMILY = "DejaVu Sans";
  static constexpr const char* CHINESE_FAMILY = "WenQuanYi Micro Hei";

  std::string family = LATIN_FAMILY;
  std::vector<std::string> fallbackFamilies{CHINESE_FAMILY};

  // What a label without a font uses: the Latin family, with the Chinese family for the characters it lacks.
  static const Font& Default();

  // The face for one character: the family's own, else the first fallback that has it, else the family's.
  // None only when no font at all is installed.
  FontFace* FaceFor(char32_t codepoint, FontStyle style) const;
  FontFace* PrimaryFace(FontStyle style) const;
};

}  // namespace engine
