#pragma once

#include <boost/describe/enum.hpp>
#include <optional>
#include <string>

// The game's languages; the numbers are stored.
enum class TextLanguage {
  English = 0,
  French = 1,
  Italian = 2,
  German = 3,
  Spanish = 4,
  ChineseSimplified = 5,
  ChineseTraditional = 6,
  Japanese = 7,
  Korean = 8,
  Russian = 9,
  BrazilianPortuguese = 10,
  Swedish = 11,
  Turkish = 12,
  Hindi = 13,
  Malay = 14,
  Dutch = 15,
  Thai = 16,
  IberianPortuguese = 17,
  ChineseStarWexa = 18,
  ChineseStarJirn = 19,
};
BOOST_DESCRIBE_ENUM(TextLanguage, English, French, Italian, German, Spanish, ChineseSimplified, ChineseTraditional,
                    Japanese, Korean, Russian, BrazilianPortuguese, Swedish, Turkish, Hindi, Malay, Dutch, Thai,
                    IberianPortuguese, ChineseStarWexa, ChineseStarJirn)

// The enumerator's name, which is also the last part of the language's text collection path.
std::string TextLanguageName(TextLanguage language);
// The language a stored number names; none for a number outside the enumeration.
std::optional<TextLanguage> TextLanguageFromInt(int value);
// Simplified Chinese or one of its narrator variants.
bool IsSimplifiedChinese(TextLanguage language);
