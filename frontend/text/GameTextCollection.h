#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/text/Font.h"
#include "frontend/text/TextLanguage.h"

// One entry of a text collection.
struct GameTextContent {
  std::string id;
  std::string text;

  GameTextContent() = default;
  GameTextContent(std::string id, std::string text) : id(std::move(id)), text(std::move(text)) {}
};
BOOST_DESCRIBE_STRUCT(GameTextContent, (), (id, text))

// One language's texts and the font of each role. Data form ("GameText/<language name>"):
//   {"type": "GameTextCollection", "language": "English",
//    "fontTypes": [{"type": "NormalFont", "font": {"asset": "Fonts/Latin"}}],
//    "textContents": [{"id": "continue", "text": "Continue"}]}
// Lookups scan in list order and the first match wins.
class GameTextCollection : public Asset {
 public:
  enum class FontType { TitleDecorative = 0, TitleRegular = 1, TitleLight = 2, NormalFont = 3 };

  struct FontTypePair {
    FontType type = FontType::NormalFont;
    Ref<Font> font;
  };

  static constexpr const char* TOKEN_START = "<";
  static constexpr const char* TOKEN_END = ">";
  static constexpr const char* TOKEN_LEVEL_NAME = "LevelName";
  static constexpr const char* LEVEL_NAME_TOKEN = "<LevelName>";

  TextLanguage language = TextLanguage::English;
  std::vector<FontTypePair> fontTypes{{FontType::TitleRegular, {}}, {FontType::NormalFont, {}},
                                      {FontType::TitleRegular, {}}};
  std::vector<GameTextContent> textContents;

  // The text of the id after its tokens are replaced; the replaced id itself when no entry has it.
  std::string GetText(const std::string& rawId) const;
  // Every "<LevelName>" becomes the game flow's current level name; without a game flow the id is unchanged.
  static std::string ParseId(const std::string& rawId);
  // None, logged, when no pair has the role.
  Font* GetFont(FontType fontType) const;
  void AddText(const std::string& id, const std::string& text);
};
BOOST_DESCRIBE_ENUM(GameTextCollection::FontType, TitleDecorative, TitleRegular, TitleLight, NormalFont)
BOOST_DESCRIBE_STRUCT(GameTextCollection::FontTypePair, (), (type, font))
BOOST_DESCRIBE_STRUCT(GameTextCollection, (), (language, fontTypes, textContents))
