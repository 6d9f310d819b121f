/*
 * Converts languages to names and back from stored numbers; the names come from the
 * BOOST_DESCRIBE_ENUM list, so a new language must be added there too.
 */
#include "frontend/text/TextLanguage.h"

#include <boost/describe/enum_to_string.hpp>

std::string TextLanguageName(TextLanguage language) {
  return boost::describe::enum_to_string(language, "");
}

std::optional<TextLanguage> TextLanguageFromInt(int value) {
  // Relies on numbering without gaps and ChineseStarJirn as the highest: 19 passes, 20 and -1 do
  // not.
  if (value < static_cast<int>(TextLanguage::English) || value > static_cast<int>(TextLanguage::ChineseStarJirn))
    return std::nullopt;
  return static_cast<TextLanguage>(value);
}

bool IsSimplifiedChinese(TextLanguage language) {
  return language == TextLanguage::ChineseSimplified || language == TextLanguage::ChineseStarWexa ||
         language == TextLanguage::ChineseStarJirn;
}
